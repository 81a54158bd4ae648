// Reading text from pictures that the game's desktops really drew.
#include "pixels.h"
#include "screen_text.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

struct Case {
    const char *picture; // in tests/e2e/pictures
    const char *shows;
};

class ScreenTextTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(ScreenTextTest, readsWhatThePictureShows)
{
    const auto picture = Screenshot::readPpm(std::string(QUADERFLUCHT_PICTURES) + "/" + GetParam().picture);
    ASSERT_TRUE(picture) << GetParam().picture;
    const auto lines = readLines(*picture, "0123456789,. DeinZt:Sekund");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].error, "");
    EXPECT_EQ(lines[0].text, GetParam().shows);
}

// Wine's status bar at the end of a round: read at 4x alone, its "5" became "35". Wine's box: its
// "8" read as "5", "6" or "65" at three scales, each at one.
INSTANTIATE_TEST_SUITE_P(Pictures, ScreenTextTest,
    ::testing::Values(Case {"wine-bar-4-56.ppm", "4,56 Sekunden"},
        Case {"wine-box-4-68.ppm", "Deine Zeit: 4,68 Sekunden"}));

} // namespace
