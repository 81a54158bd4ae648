#include "fake_services.h"
#include "game.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace
{

// Every block 20 x 20 and at rest, parked in the bottom right quarter far from the square: at
// (200, 200), (200, 250), (250, 200) and (250, 250), and again from the first for more blocks.
decltype(GameState::blocks) parkedBlocks()
{
    decltype(GameState::blocks) blocks {};
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Point at {
            200 + 50 * static_cast<std::int32_t>(i / 2 % 2), 200 + 50 * static_cast<std::int32_t>(i % 2)};
        blocks[i] = TBlock {at, dirNone, 20, 20, 2};
    }
    return blocks;
}

// A round in progress, with every block parked far from the square unless a test says otherwise.
struct TickFixture : testing::Test {
    GameState state;
    FakeServices services;

    TickFixture()
    {
        state.player = {0, 0};
        state.blocks = parkedBlocks();
        services.mover = true;
        services.engine.emplace(7); // new directions and the next round's placements
    }
};

struct MoveRow {
    const char *name;
    Point pos;
    std::uint8_t dir;
    int width, height, step;
    Point expected; // equal to pos when the block turns instead
    // GoogleTest finds this overload by argument-dependent lookup and prints the row's name in
    // place of its raw bytes.
    friend void PrintTo(const MoveRow &row, std::ostream *out) { *out << row.name; }
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the one from TickFixture.
class MoveRule : public TickFixture, public testing::WithParamInterface<MoveRow>
{
};

TEST_P(MoveRule, blockStepsDiagonallyOrWaitsAndTurns)
{
    const MoveRow &row = GetParam();
    state.player = {120, 0}; // clear of every row's block
    state.blocks[0] = TBlock {row.pos, row.dir, row.width, row.height, static_cast<std::uint8_t>(row.step)};
    services.engine.reset();
    const bool turns = row.expected == row.pos;
    // Block 0 turns first if it turns; the parked blocks turn too.
    services.randomValues.assign(state.blocks.size(), 0);
    services.randomValues.front() = 2;

    moverTimer(state, services);

    EXPECT_EQ(state.blocks[0].Pos, row.expected);
    EXPECT_EQ(state.blocks[0].Dir, turns ? 2 : row.dir);
    // Drawn where it is now, whether it moved or not, under the square.
    std::vector<Fill> fills = blockFills(state.blocks);
    fills.push_back({squareRect(state.player), clRed});
    EXPECT_EQ(differingPixels(services.picture, paintedPicture(fills)), 0);
}

INSTANTIATE_TEST_SUITE_P(Edges, MoveRule,
    testing::Values(MoveRow {"upLeftPassesTheEdge", {1, 100}, dirUpLeft, 20, 20, 11, {-10, 89}},
        MoveRow {"upLeftAtColumnZeroTurns", {0, 100}, dirUpLeft, 20, 20, 11, {0, 100}},
        MoveRow {"upLeftOutsideTurns", {-8, 100}, dirUpLeft, 20, 20, 11, {-8, 100}},
        MoveRow {"upLeftAtRowZeroTurns", {100, 0}, dirUpLeft, 20, 20, 3, {100, 0}},
        MoveRow {"upRightPassesTheTopFromRowOne", {60, 1}, dirUpRight, 20, 20, 11, {71, -10}},
        MoveRow {"downRightEndingShortOfTheLastColumnMoves", {FieldSize - 120, 100}, dirDownRight, 119, 20, 5,
            {FieldSize - 115, 105}},
        MoveRow {"downRightEndingOnTheLastColumnTurns", {FieldSize - 119, 100}, dirDownRight, 119, 20, 5,
            {FieldSize - 119, 100}},
        MoveRow {"downRightAtBottomTurns", {100, FieldSize - 50}, dirDownRight, 20, 50, 5, {100, FieldSize - 50}},
        MoveRow {"downLeftMoves", {100, 100}, dirDownLeft, 20, 20, 4, {96, 104}},
        MoveRow {"downLeftAtBottomTurns", {100, FieldSize - 20}, dirDownLeft, 20, 20, 4, {100, FieldSize - 20}},
        MoveRow {"upRightMoves", {100, 100}, dirUpRight, 20, 20, 4, {104, 96}},
        MoveRow {"upRightAtRightEdgeTurns", {FieldSize - 19, 100}, dirUpRight, 20, 20, 4, {FieldSize - 19, 100}},
        MoveRow {"cornerLeavesDownRight", {-3, -3}, dirDownRight, 20, 20, 4, {1, 1}},
        MoveRow {"cornerRefusesUpRight", {-3, -3}, dirUpRight, 20, 20, 4, {-3, -3}},
        MoveRow {"cornerRefusesDownLeft", {-3, -3}, dirDownLeft, 20, 20, 4, {-3, -3}},
        MoveRow {"restingBlockTurns", {100, 100}, dirNone, 20, 20, 4, {100, 100}}),
    [](const testing::TestParamInfo<MoveRow> &info) { return info.param.name; });

struct TouchRow {
    const char *name;
    Point block;
    bool touches;
    friend void PrintTo(const TouchRow &row, std::ostream *out) { *out << row.name; }
};

class TouchTest : public TickFixture, public testing::WithParamInterface<TouchRow>
{
};

// The square at (100, 100) counts one column and one row wider than drawn; a 20 x 20 block counts
// as drawn.
TEST_P(TouchTest, squareCountsOneColumnAndRowWider)
{
    const TouchRow &row = GetParam();
    state.player = {100, 100};
    // At rest, the block is tested exactly where the row puts it.
    state.blocks[0] = TBlock {row.block, dirNone, 20, 20, 2};
    moverTimer(state, services);
    EXPECT_EQ(services.boxCount, row.touches ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Neighbours, TouchTest,
    testing::Values(TouchRow {"justRight", {100 + SquareSize, 100}, true},
        TouchRow {"justBelow", {100, 100 + SquareSize}, true},
        TouchRow {"diagonalBottomRight", {100 + SquareSize, 100 + SquareSize}, true},
        TouchRow {"overlapping", {90, 90}, true}, TouchRow {"endsJustLeft", {80, 100}, false},
        TouchRow {"endsJustAbove", {100, 80}, false}, TouchRow {"diagonalTopLeft", {80, 80}, false},
        TouchRow {"oneFurtherRight", {101 + SquareSize, 100}, false},
        TouchRow {"oneFurtherDown", {100, 101 + SquareSize}, false}, TouchRow {"sharesLastColumn", {81, 100}, true},
        TouchRow {"whollyAbove", {100, 50}, false}, TouchRow {"whollyLeft", {50, 100}, false},
        TouchRow {"whollyRight", {200, 100}, false}, TouchRow {"whollyBelow", {100, 200}, false}),
    [](const testing::TestParamInfo<TouchRow> &info) { return info.param.name; });

TEST_F(TickFixture, quietTickRedrawsEverythingAndShowsTheClock)
{
    state.startTick = 1000;
    services.now = 1040;
    state.player = {10, 10};
    services.picture.fill(clRed); // what the last tick left
    // Blocks at rest turn in place on this tick.
    std::vector<Fill> fills = blockFills(state.blocks);
    fills.push_back({{10, 10, 10 + SquareSize, 10 + SquareSize}, clRed});
    moverTimer(state, services);
    EXPECT_EQ(differingPixels(services.picture, paintedPicture(fills)), 0);
    EXPECT_EQ(services.statusText, "0,04 Sekunden");
    EXPECT_EQ(state.elapsed, 0.04);
    EXPECT_TRUE(services.mover);
}

// The square painted last leaves the brush red; the next tick's field is black again all the same.
TEST_F(TickFixture, nextTickClearsTheFieldBlackAfterTheSquare)
{
    state.player = {10, 10};
    moverTimer(state, services);
    state.player = {100, 100}; // dragged between the ticks
    moverTimer(state, services);
    std::vector<Fill> fills = blockFills(state.blocks);
    fills.push_back({squareRect(state.player), clRed});
    EXPECT_EQ(differingPixels(services.picture, paintedPicture(fills)), 0);
}

TEST_F(TickFixture, firstTouchEndsTheRoundAndLaterBlocksStayUntouched)
{
    state.startTick = 0;
    services.now = 12340;
    state.player = {100, 100};
    // Block 1 and the last block touch. at(): with fewer blocks the test fails, it reads no further.
    state.blocks.at(1) = TBlock {{100 + SquareSize, 100}, dirNone, 20, 20, 2};
    state.blocks.back() = TBlock {{90, 90}, dirUpLeft, 20, 20, 2};
    services.randomValues = {0, 3}; // the turns of blocks 0 and 1
    FakeServices::Picture pictureWhileBoxShown {};
    std::string statusWhileBoxShown;
    bool moverWhileBoxShown = true;
    services.whileBoxShown = [&] {
        pictureWhileBoxShown = services.picture;
        statusWhileBoxShown = services.statusText;
        moverWhileBoxShown = services.mover;
    };
    const TBlock lastBlock = state.blocks.back();
    services.engine.emplace(3);

    moverTimer(state, services);

    EXPECT_EQ(services.boxCount, 1);
    EXPECT_EQ(services.boxCaption, "Ende");
    EXPECT_EQ(
        services.boxText, "Schade, Du hast ein blaues Rechteck ber\u00fchrt.\r\nDeine Zeit: 12,34 Sekunden");
    EXPECT_EQ(statusWhileBoxShown, "12,34 Sekunden");
    EXPECT_FALSE(moverWhileBoxShown);
    // The blocks after block 1 were neither moved nor drawn: the box shows blocks 0 and 1 and the
    // square only.
    EXPECT_EQ(differingPixels(pictureWhileBoxShown,
                  paintedPicture({{{200, 200, 220, 220}, clBlue},
                      {{100 + SquareSize, 100, 120 + SquareSize, 120}, clBlue}, {squareRect({100, 100}), clRed}})),
        0);
    // The next round is laid out once the box is gone.
    EXPECT_EQ(services.statusText, "0,00 Sekunden");
    EXPECT_EQ(services.pixel(0, 0), clRed);
    EXPECT_EQ(state.player, (Point {0, 0}));
    EXPECT_EQ(state.elapsed, 12.34);
    EXPECT_FALSE(services.mover);
    EXPECT_EQ(state.blocks.back().Width, lastBlock.Width);
    EXPECT_EQ(state.blocks.back().Dir, dirNone);
}

// Placement keeps a block clear of the square's drawn pixels, not of the one column and row more
// that the touch test counts.
TEST_F(TickFixture, blockPlacedAtTheLowestCornerEndsTheFirstTick)
{
    state.blocks.back() = TBlock {{PlacementOrigin, PlacementOrigin}, dirNone, 20, 20, 2};
    moverTimer(state, services);
    EXPECT_EQ(services.boxCount, 1);
}

TEST_F(TickFixture, clockIsRightAcrossAWrapOfTheCounter)
{
    // The counter wraps at 4294967296: 296 ms before the wrap and 200 ms after it make 496 ms,
    // shown rounded as 0,50 but kept unrounded in elapsed.
    state.startTick = 4294967000u;
    services.now = 200;
    moverTimer(state, services);
    EXPECT_EQ(services.statusText, "0,50 Sekunden");
    EXPECT_EQ(state.elapsed, 0.496);
}

TEST_F(TickFixture, regionalSettingsApplyToTheClockButNotToANewRound)
{
    services.separators = {".", ","};
    services.now = 40;
    moverTimer(state, services);
    EXPECT_EQ(services.statusText, "0.04 Sekunden");

    // Well inside the square, so a step of 2 in whichever direction the first tick chose still
    // ends on it.
    state.blocks[0].Pos = {30, 30};
    services.now = 1234567;
    moverTimer(state, services);
    EXPECT_EQ(services.boxText,
        "Schade, Du hast ein blaues Rechteck ber\u00fchrt.\r\nDeine Zeit: 1,234.57 Sekunden");
    EXPECT_EQ(services.statusText, "0,00 Sekunden");
}

// A box that cannot be shown does not leave the blocks where they touched: the clock of the next
// round would start with a touch and end at its first tick.
TEST_F(TickFixture, failingBoxStillLeavesTheNextRoundLaidOutAndPassesTheFailureOn)
{
    state.blocks[0] = TBlock {{20, 20}, dirNone, 20, 20, 2}; // on the square at (0, 0)
    services.whileBoxShown = [] { throw std::runtime_error("kein Fenster"); };

    EXPECT_THROW(moverTimer(state, services), std::runtime_error);

    EXPECT_FALSE(services.mover);
    EXPECT_EQ(services.statusText, "0,00 Sekunden");
    // The places come from the random engine, so only what holds for every new layout is checked:
    // at rest, and not before PlacementOrigin on either axis.
    for (const TBlock &block : state.blocks) {
        EXPECT_EQ(block.Dir, dirNone);
        EXPECT_GE(block.Pos.X, PlacementOrigin);
        EXPECT_GE(block.Pos.Y, PlacementOrigin);
    }
}

TEST_F(TickFixture, holdThatTheBoxDoesNotEndSurvivesIntoTheNextRound)
{
    state.dragging = true;
    state.grabOffset = {-5, -6};
    state.blocks[0].Pos = {30, 30};
    moverTimer(state, services);
    // Without a box the round would not have ended, and the checks below would prove nothing.
    ASSERT_EQ(services.boxCount, 1);
    EXPECT_TRUE(state.dragging);
    EXPECT_EQ(state.grabOffset, (Point {-5, -6}));
}

} // namespace
