// Run by CMake under given LC_ALL / LANG settings: the separators that reach the game are the ones
// that Qt's system locale takes from the environment, with Qt's own locale data.
#include "application.h"
#include "main_form.h"
#include "qt_services.h"

#include <gtest/gtest.h>

namespace
{
std::string expectedDecimal;
std::string expectedGrouping;
} // namespace

TEST(SystemLocaleTest, separatorsFollowTheEnvironment)
{
    TForm1 form;
    const RegionalSeparators separators = form.services().regionalSeparators();
    EXPECT_EQ(separators.decimal, expectedDecimal);
    EXPECT_EQ(separators.grouping, expectedGrouping);
}

int main(int argc, char **argv)
{
    Application application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DECIMAL GROUPING\n", argv[0]);
        return 2;
    }
    expectedDecimal = argv[1];
    expectedGrouping = argv[2];
    return RUN_ALL_TESTS();
}
