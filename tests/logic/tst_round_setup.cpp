#include "fake_services.h"
#include "game.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <ostream>
#include <vector>

namespace
{

// One block's values for setupGame and the block they make: width, height and step, then (with the
// first round) y and x.
struct SetupRow {
    std::array<int, 3> sizeValues;
    std::array<int, 2> placementValues;
    TBlock expected;
};

// The lowest and highest values give the narrowest and widest blocks, the slowest and fastest. Any
// blocks beyond these take the rows again from the first. Placed, a block's corner is its random
// values past the square's far edge.
const SetupRow setupRows[] = {
    {{99, 0, 9}, {141, 0}, {{SquareSize, SquareSize + 141}, dirNone, 119, 20, 11}},
    {{0, 99, 0}, {0, 141}, {{SquareSize + 141, SquareSize}, dirNone, 20, 119, 2}},
    {{50, 60, 3}, {10, 20}, {{SquareSize + 20, SquareSize + 10}, dirNone, 70, 80, 5}},
    {{1, 2, 4}, {30, 40}, {{SquareSize + 40, SquareSize + 30}, dirNone, 21, 22, 6}},
};

const SetupRow &setupRow(std::size_t block)
{
    return setupRows[block % std::size(setupRows)];
}

TEST(SetupGame, seedsOnceThenPicksSizesAndStepsInIndexOrder)
{
    GameState state;
    FakeServices services;
    for (std::size_t i = 0; i < state.blocks.size(); ++i)
        services.randomValues.insert(
            services.randomValues.end(), setupRow(i).sizeValues.begin(), setupRow(i).sizeValues.end());
    for (std::size_t i = 0; i < state.blocks.size(); ++i)
        services.randomValues.insert(services.randomValues.end(), setupRow(i).placementValues.begin(),
            setupRow(i).placementValues.end());
    setupGame(state, services);

    EXPECT_EQ(services.seeds, 1);
    for (std::size_t i = 0; i < state.blocks.size(); ++i) {
        const TBlock &block = state.blocks[i], &expected = setupRow(i).expected;
        EXPECT_EQ(block.Width, expected.Width) << "block " << i;
        EXPECT_EQ(block.Height, expected.Height) << "block " << i;
        EXPECT_EQ(block.Step, expected.Step) << "block " << i;
        // The first round follows at once, placing with the sizes just chosen: y before x.
        EXPECT_EQ(block.Pos, expected.Pos) << "block " << i;
    }
    std::vector<Fill> fills {{squareRect({0, 0}), clRed}};
    for (const Fill &fill : blockFills(state.blocks))
        fills.push_back(fill);
    EXPECT_EQ(differingPixels(services.picture, paintedPicture(fills)), 0);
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

// The corner lies clear of the square at its start and leaves the field's last row and column free:
// from SquareSize to FieldSize - 1 - size on both axes, the bound asked for FieldSize - SquareSize -
// size.
TEST_P(Placement, cornerStaysInsideTheFieldAndClearOfTheSquare)
{
    const PlacementRow &row = GetParam();
    GameState state;
    for (TBlock &block : state.blocks) {
        block.Width = row.size;
        block.Height = row.size;
    }
    FakeServices services;
    for (int i = 0; i < 2 * BlockCount; ++i)
        services.randomValues.push_back(row.randomValue);
    newgame(state, services);
    for (const TBlock &block : state.blocks) {
        EXPECT_EQ(block.Pos, (Point {row.expectedCorner, row.expectedCorner}));
        EXPECT_EQ(block.Dir, dirNone);
    }
    for (int bound : services.randomBounds)
        EXPECT_EQ(bound, FieldSize - SquareSize - row.size);
}

constexpr int Widest = BlockSizeMin + BlockSizeChoices - 1;
constexpr int Narrowest = BlockSizeMin;

INSTANTIATE_TEST_SUITE_P(Bounds, Placement,
    testing::Values(PlacementRow {"widestLowest", Widest, 0, SquareSize},
        PlacementRow {"widestHighest", Widest, FieldSize - SquareSize - Widest - 1, FieldSize - 1 - Widest},
        PlacementRow {"narrowestLowest", Narrowest, 0, SquareSize},
        PlacementRow {"narrowestHighest", Narrowest, FieldSize - SquareSize - Narrowest - 1, FieldSize - 1 - Narrowest}),
    [](const testing::TestParamInfo<PlacementRow> &info) { return info.param.name; });

// A block as the last round left it, the values newgame takes for it (y, x) and where it lands.
struct LayoutRow {
    TBlock before;
    std::array<int, 2> placementValues;
    Point placed;
};

// Overlapping blocks are allowed: the last two land on the same place, over the one before.
const LayoutRow layoutRows[] = {
    {{{}, dirUpLeft, 20, 30, 2}, {1, 2}, {SquareSize + 2, SquareSize + 1}},
    {{{}, dirDownRight, 119, 119, 3}, {0, 0}, {SquareSize, SquareSize}},
    {{{}, dirDownLeft, 50, 50, 4}, {10, 10}, {SquareSize + 10, SquareSize + 10}},
    {{{}, dirUpRight, 50, 50, 5}, {10, 10}, {SquareSize + 10, SquareSize + 10}},
};

const LayoutRow &layoutRow(std::size_t block)
{
    return layoutRows[block % std::size(layoutRows)];
}

TEST(Newgame, paintsTheFieldTheSquareAndTheBlocksWhereItPlacesThem)
{
    GameState state;
    FakeServices services;
    for (std::size_t i = 0; i < state.blocks.size(); ++i) {
        state.blocks[i] = layoutRow(i).before;
        services.randomValues.insert(services.randomValues.end(), layoutRow(i).placementValues.begin(),
            layoutRow(i).placementValues.end());
    }
    state.player = {100, 120};
    services.picture.fill(clBlue); // what the last round left
    newgame(state, services);

    std::vector<Fill> fills {{squareRect({0, 0}), clRed}};
    for (std::size_t i = 0; i < state.blocks.size(); ++i) {
        const LayoutRow &row = layoutRow(i);
        EXPECT_EQ(state.blocks[i].Pos, row.placed) << "block " << i;
        EXPECT_EQ(state.blocks[i].Dir, dirNone) << "block " << i;
        fills.push_back(
            {{row.placed.X, row.placed.Y, row.placed.X + row.before.Width, row.placed.Y + row.before.Height},
                clBlue});
    }
    EXPECT_EQ(state.player, (Point {0, 0}));
    // The square stays clear of the blocks.
    EXPECT_EQ(differingPixels(services.picture, paintedPicture(fills)), 0);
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
