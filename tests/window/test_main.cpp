// The offscreen window tests run inside the game's own application object, on Qt's offscreen
// platform (set by CMake), described as start-up describes it.
#include "application.h"
#include "start_up.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // CTest sets the platform for each test; test discovery runs this program without it.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application application(argc, argv);
    describeApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
