// The reliability tests run in an application described as start-up describes it, so that the
// error box of a failing handler carries the game's title, as in the game.
#include "reliability_main.h"
#include "process_locale.h"
#include "start_up.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

std::vector<std::string> testArguments;

int main(int argc, char **argv)
{
    // Offscreen unless told otherwise, also when CTest lists the tests without the tests' environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    describeApplication();
    // Qt has put the process into the environment's locale; a run that names one must have it.
    if (const std::string failure = enterEnvironmentLocale(); !failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    testArguments.assign(argv + 1, argv + argc);
    return RUN_ALL_TESTS();
}
