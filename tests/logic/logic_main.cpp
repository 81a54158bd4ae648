// The logic's tests run in the locale that the environment names, as the game does: the C library's
// number formatting then writes the decimal point of that locale (a comma in German or French).
#include "process_locale.h"

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char **argv)
{
    if (const std::string failure = enterEnvironmentLocale(); !failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
