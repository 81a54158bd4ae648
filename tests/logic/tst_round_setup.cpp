/*
 * Checks how a run is set up and how a round begins. setupGame seeds the random numbers, chooses
 * each block's size and step and goes on into newgame, which places the blocks, resets the square
 * and paints. The tests script the random values, so the order in which the game asks for them is
 * part of what is checked. The painted picture is compared pixel by pixel with one built from
 * rectangles.
 */
#include "fake_services.h"
#include "game.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{

// Values for setupGame: width, height, step for each block, then y and x for each placement.
void scriptSetup(FakeServices &services)
{
    // Sizes are the value plus 20, steps the value plus 2, corners the value plus 40. The two 141s
    // also catch swapped axes: they are allowed along a side of 20, where the bound is 240, but
    // not along one of 119, where it is 141 and the fake reports the value.
    services.randomValues = {
        99, 0, 9, /**/ 0, 99, 0, /**/ 50, 60, 3, /**/ 1, 2, 4, 141, 0, /**/ 0, 141, /**/ 10, 20, /**/ 30, 40};
}

TEST(SetupGame, seedsOnceThenPicksSizesAndStepsInIndexOrder)
{
    GameState state;
    FakeServices services;
    scriptSetup(services);
    setupGame(state, services);

    EXPECT_EQ(services.seeds, 1);
    // The lowest and highest values give the narrowest and widest blocks, the slowest and fastest.
    const int expected[4][3] = {{119, 20, 11}, {20, 119, 2}, {70, 80, 5}, {21, 22, 6}};
    // Block 0 takes 99, 0, 9 and becomes 119 wide and 20 high with step 11.
    for (int i = 0; i < BlockCount; ++i) {
        EXPECT_EQ(state.blocks[i].Width, expected[i][0]) << "block " << i;
        EXPECT_EQ(state.blocks[i].Height, expected[i][1]) << "block " << i;
        EXPECT_EQ(state.blocks[i].Step, expected[i][2]) << "block " << i;
    }
    // The first round follows at once, placing with the sizes just chosen: y before x.
    const Point placed[4] = {{40, 181}, {181, 40}, {60, 50}, {80, 70}};
    // Block 0 takes 141 for y and 0 for x, which puts it at (40, 181).
    for (int i = 0; i < BlockCount; ++i)
        EXPECT_EQ(state.blocks[i].Pos, placed[i]) << "block " << i;
    // The rectangles come from the state, so the picture relies on the positions checked just
    // before. Block 3 lies wholly inside block 2 and has the same colour: only the position check
    // would notice it missing.
    EXPECT_EQ(differingPixels(services.picture,
                  paintedPicture({{squareRect({0, 0}), clRed}, {blockRect(state.blocks[0]), clBlue},
                      {blockRect(state.blocks[1]), clBlue}, {blockRect(state.blocks[2]), clBlue},
                      {blockRect(state.blocks[3]), clBlue}})),
        0);
    EXPECT_EQ(services.statusText, "0,00 Sekunden");
}

struct PlacementRow {
    const char *name;
    int size;
    int randomValue;
    int expectedCorner;
    friend void PrintTo(const PlacementRow &row, std::ostream *out) { *out << row.name; }
};

class Placement : public testing::TestWithParam<PlacementRow>
{
};

// The corner lies in 40 ... 299 - size on both axes; the bound asked for is 260 - size.
TEST_P(Placement, cornerStaysInsideTheFieldAndClearOfTheSquare)
{
    const PlacementRow &row = GetParam();
    GameState state;
    // newgame keeps the sizes it finds, so they can be set here without setupGame.
    for (TBlock &block : state.blocks) {
        block.Width = row.size;
        block.Height = row.size;
    }
    FakeServices services;
    // Two values for each block, all the same, so the order of y and x does not matter here. A
    // ninth request would find the script empty and fail the test.
    for (int i = 0; i < 2 * BlockCount; ++i)
        services.randomValues.push_back(row.randomValue);
    newgame(state, services);
    for (const TBlock &block : state.blocks) {
        EXPECT_EQ(block.Pos, (Point {row.expectedCorner, row.expectedCorner}));
        EXPECT_EQ(block.Dir, dirNone);
    }
    for (int bound : services.randomBounds)
        EXPECT_EQ(bound, 260 - row.size);
}

// 40 is the first pixel beyond the square in its start corner. At the other end 180 + 119 and 279
// + 20 both give 299, an exclusive edge, so the field's last column and row stay free. The highest
// values, 140 and 239, are one below their bounds.
INSTANTIATE_TEST_SUITE_P(Bounds, Placement,
    testing::Values(PlacementRow {"widestLowest", 119, 0, 40}, PlacementRow {"widestHighest", 119, 140, 180},
        PlacementRow {"narrowestLowest", 20, 0, 40}, PlacementRow {"narrowestHighest", 20, 239, 279}),
    [](const testing::TestParamInfo<PlacementRow> &info) { return info.param.name; });

TEST(Newgame, paintsTheFieldTheSquareAndTheBlocksWhereItPlacesThem)
{
    GameState state;
    // Four different directions, so that each must be reset to dirNone.
    state.blocks = {TBlock {{}, 0, 20, 30, 2}, TBlock {{}, 1, 119, 119, 3}, TBlock {{}, 2, 50, 50, 4},
        TBlock {{}, 3, 50, 50, 5}};
    state.player = {100, 120};
    FakeServices services;
    // Blue is also the colour of the blocks, so any part of the field that newgame does not clear
    // shows up as a difference.
    services.picture.fill(clBlue); // what the last round left
    services.randomValues = {1, 2, 0, 0, 10, 10, 10, 10};
    newgame(state, services);

    const Point placed[4] = {{42, 41}, {40, 40}, {50, 50}, {50, 50}};
    for (int i = 0; i < BlockCount; ++i) {
        EXPECT_EQ(state.blocks[i].Pos, placed[i]) << "block " << i;
        EXPECT_EQ(state.blocks[i].Dir, dirNone) << "block " << i;
    }
    EXPECT_EQ(state.player, (Point {0, 0}));
    // Overlapping blocks are allowed; the square stays clear of them.
    EXPECT_EQ(differingPixels(services.picture,
                  paintedPicture({{squareRect({0, 0}), clRed}, {{42, 41, 62, 71}, clBlue},
                      {{40, 40, 159, 159}, clBlue}, {{50, 50, 100, 100}, clBlue}})),
        0);
    // The text shows zero at the start of a round, although newgame leaves the stored elapsed time
    // as it is.
    EXPECT_EQ(services.statusText, "0,00 Sekunden");
}

TEST(Newgame, leavesHoldClockAndTimerAsItFindsThemAndKeepsSizes)
{
    GameState state;
    // Values that a fresh state would hardly have, so that a reset of any of them is noticed.
    state.blocks.fill(TBlock {{5, 5}, dirUpLeft, 30, 40, 7});
    state.dragging = true;
    state.grabOffset = {-3, -4};
    state.startTick = 1234;
    state.elapsed = 9.87;
    FakeServices services;
    // The timer is off and must stay off: the first press starts it, not the new round.
    services.mover = false;
    services.engine.emplace(1);
    newgame(state, services);

    EXPECT_TRUE(state.dragging);
    EXPECT_EQ(state.grabOffset, (Point {-3, -4}));
    EXPECT_EQ(state.startTick, 1234u);
    EXPECT_EQ(state.elapsed, 9.87);
    for (const TBlock &block : state.blocks) {
        EXPECT_EQ(block.Width, 30);
        EXPECT_EQ(block.Height, 40);
        EXPECT_EQ(block.Step, 7);
    }
    // Seeding belongs to setupGame, once for the run; a new round draws on with the same sequence.
    EXPECT_EQ(services.seeds, 0);
    EXPECT_FALSE(services.mover);
}

} // namespace
