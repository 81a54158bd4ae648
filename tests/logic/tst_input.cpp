/*
 * Calls the mouse handlers directly and checks what they leave in the game state and ask of the
 * services. A press can start the clock and grab the square, storing the square's corner minus the
 * pointer; a move during a hold adds that offset to the pointer and takes or refuses the result as
 * the new corner; a release ends the hold. Each test gets its own state and fake services,
 * beginning with the square at (0, 0) and no hold.
 */
#include "fake_services.h"
#include "game.h"

#include <gtest/gtest.h>

#include <ostream>

#include <climits>

namespace
{

struct InputFixture : testing::Test {
    GameState state;
    FakeServices services;
};

TEST_F(InputFixture, firstPressStartsTheClockBeforeTheHitTestAndLaterPressesDoNot)
{
    services.now = 5000;
    imgMouseDown(state, services, 200, 200); // misses the square
    EXPECT_TRUE(services.mover);
    EXPECT_EQ(state.startTick, 5000u);
    EXPECT_FALSE(state.dragging);

    services.now = 7000;
    // Emptied so that the next check covers the second press alone, which may grab the square but
    // not start the clock again.
    services.log.clear();
    imgMouseDown(state, services, 10, 10);
    EXPECT_TRUE(services.log.empty()) << testing::PrintToString(services.log);
    EXPECT_EQ(state.startTick, 5000u);
    EXPECT_TRUE(state.dragging);
}

struct HitRow {
    const char *name;
    Point player;
    Point press;
    bool hits;
    friend void PrintTo(const HitRow &row, std::ostream *out) { *out << row.name; }
};

// WithParamInterface adds just the parameter; TestWithParam would bring a second testing::Test
// base beside the fixture's.
class HitTest : public InputFixture, public testing::WithParamInterface<HitRow>
{
};

TEST_P(HitTest, pressGrabsOnlyInsideTheHalfOpenSquare)
{
    const HitRow &row = GetParam();
    state.player = row.player;
    // A marker that no hit in the table produces: a miss has to leave it, a hit has to replace it.
    state.grabOffset = {-7, -7};
    imgMouseDown(state, services, row.press.X, row.press.Y);
    EXPECT_EQ(state.dragging, row.hits);
    const Point expectedOffset
        = row.hits ? Point {row.player.X - row.press.X, row.player.Y - row.press.Y} : Point {-7, -7};
    EXPECT_EQ(state.grabOffset, expectedOffset);
}

// SquareSize - 1 is the last pixel that hits and SquareSize the first that misses. farOutside
// presses at the ends of the int range, where a plain INT_MIN - 100 would overflow.
INSTANTIATE_TEST_SUITE_P(Corners, HitTest,
    testing::Values(HitRow {"topLeft", {0, 0}, {0, 0}, true}, HitRow {"bottomRight", {0, 0}, {SquareSize - 1, SquareSize - 1}, true},
        HitRow {"rightOfIt", {0, 0}, {SquareSize, 0}, false}, HitRow {"belowIt", {0, 0}, {0, SquareSize}, false},
        HitRow {"leftOfIt", {100, 100}, {99, 120}, false}, HitRow {"aboveIt", {100, 100}, {120, 99}, false},
        HitRow {"farOutside", {100, 100}, {INT_MIN, INT_MAX}, false},
        HitRow {"insideMoved", {100, 100}, {100 + SquareSize - 1, 100}, true}),
    [](const testing::TestParamInfo<HitRow> &info) { return info.param.name; });

TEST_F(InputFixture, squareFollowsThePointerAtTheGrabOffsetAndLeavesTheCursorAlone)
{
    imgMouseDown(state, services, 10, 20);
    EXPECT_EQ(state.grabOffset, (Point {-10, -20}));
    services.log.clear();
    imgMouseMove(state, services, 50, 60);
    EXPECT_EQ(state.player, (Point {40, 40}));
    EXPECT_TRUE(services.log.empty()) << testing::PrintToString(services.log);
}

// A square at this corner ends at pixel FieldSize - 2, one short of the last.
constexpr int HighestCorner = FieldSize - 1 - SquareSize;

struct DragRow {
    const char *name;
    Point pointer; // grabbed at offset (-10, -10) with the square at (100, 100)
    Point expectedPlayer;
    friend void PrintTo(const DragRow &row, std::ostream *out) { *out << row.name; }
};

class DragBounds : public InputFixture, public testing::WithParamInterface<DragRow>
{
};

// The square may go from 1 to its highest corner on both axes, where it covers neither the field's
// last row nor its last column; a refused move keeps both axes.
TEST_P(DragBounds, candidateIsAcceptedOrRefusedWhole)
{
    const DragRow &row = GetParam();
    state.player = {100, 100};
    // The press stores the offset (-10, -10), so the corner tried by the move is the pointer minus
    // 10 on both axes.
    imgMouseDown(state, services, 110, 110);
    imgMouseMove(state, services, row.pointer.X, row.pointer.Y);
    EXPECT_EQ(state.player, row.expectedPlayer);
}

// Pointer 11 tries corner 1, the lowest allowed; pointer 10 tries 0 and is refused, which also
// discards the valid move on the other axis. At INT_MIN, adding the offset of -10 would overflow a
// 32-bit int.
INSTANTIATE_TEST_SUITE_P(Edges, DragBounds,
    testing::Values(DragRow {"lowestCorner", {11, 11}, {1, 1}},
        DragRow {"highestCorner", {HighestCorner + 10, HighestCorner + 10}, {HighestCorner, HighestCorner}},
        DragRow {"xZeroRefusedOnBothAxes", {10, 150}, {100, 100}},
        DragRow {"yZeroRefusedOnBothAxes", {150, 10}, {100, 100}},
        DragRow {"xPastTheHighestCornerRefused", {HighestCorner + 11, 150}, {100, 100}},
        DragRow {"yPastTheHighestCornerRefused", {150, HighestCorner + 11}, {100, 100}},
        DragRow {"pointerLeftOfTheWindow", {-50, 150}, {100, 100}},
        DragRow {"pointerFarBeyondTheRange", {INT_MAX, INT_MAX}, {100, 100}},
        DragRow {"pointerAtTheLowestValue", {INT_MIN, INT_MIN}, {100, 100}}),
    [](const testing::TestParamInfo<DragRow> &info) { return info.param.name; });

// The start corner (0, 0) lies outside the range of a drag, so the first move accepted has to
// leave both edges at once: with the offset (-5, -5), pointer (6, 50) gives (1, 45).
TEST_F(InputFixture, fromTheStartCornerAStraightDragDoesNotMoveTheSquare)
{
    imgMouseDown(state, services, 5, 5);
    imgMouseMove(state, services, 50, 5); // candidate (45, 0)
    EXPECT_EQ(state.player, (Point {0, 0}));
    imgMouseMove(state, services, 5, 50); // candidate (0, 45)
    EXPECT_EQ(state.player, (Point {0, 0}));
    imgMouseMove(state, services, 6, 50);
    EXPECT_EQ(state.player, (Point {1, 45}));
}

// Refused moves change neither the corner nor the offset, and the next corner is worked out from
// the pointer, not from the distance moved: (60, 80) with (-15, -25) gives (45, 55).
TEST_F(InputFixture, afterARefusalTheSquareJumpsBackUnderThePointer)
{
    state.player = {100, 100};
    imgMouseDown(state, services, 115, 125);
    imgMouseMove(state, services, -2 * FieldSize, 125);
    imgMouseMove(state, services, 2 * FieldSize, 3 * FieldSize);
    EXPECT_EQ(state.player, (Point {100, 100}));
    EXPECT_EQ(state.grabOffset, (Point {-15, -25}));
    imgMouseMove(state, services, 60, 80);
    EXPECT_EQ(state.player, (Point {45, 55}));
}

TEST_F(InputFixture, moveWithoutAHoldShowsWhetherThePointerIsOnTheSquare)
{
    state.player = {100, 100};
    imgMouseMove(state, services, 100, 100 + SquareSize - 1);
    EXPECT_EQ(services.cursor, Cursor::crSizeAll);
    imgMouseMove(state, services, 100 + SquareSize, 100);
    EXPECT_EQ(services.cursor, Cursor::crDefault);
    EXPECT_EQ(state.player, (Point {100, 100}));
    // Off the diagonal the pointer's x goes with the square's x.
    state.player = {200, 50};
    imgMouseMove(state, services, 210, 60);
    EXPECT_EQ(services.cursor, Cursor::crSizeAll);
    // The same numbers swapped: a hit test that mixed up the axes would still find the square
    // here.
    imgMouseMove(state, services, 60, 210);
    EXPECT_EQ(services.cursor, Cursor::crDefault);
}

// An accepted drag leaves the cursor alone, but a refused one sets it as a move without a hold
// does, testing the pointer against the unmoved square.
TEST_F(InputFixture, refusedDragSetsTheCursorByThePointerAndTheSquareWhereItStays)
{
    state.player = {1, 1};
    imgMouseDown(state, services, 30, 30);
    imgMouseMove(state, services, 29, 30); // candidate x = 0: refused, pointer still on the square
    EXPECT_EQ(state.player, (Point {1, 1}));
    EXPECT_EQ(services.cursor, Cursor::crSizeAll);
    imgMouseMove(state, services, -1, -1); // outside the window during a capture
    EXPECT_EQ(services.cursor, Cursor::crDefault);
}

TEST_F(InputFixture, anyReleaseEndsTheHoldAndKeepsTheOffset)
{
    imgMouseDown(state, services, 3, 4);
    imgMouseUp(state);
    EXPECT_FALSE(state.dragging);
    EXPECT_EQ(state.grabOffset, (Point {-3, -4}));
    // Were the hold still on, the offset (-3, -4) would take the square to (47, 46).
    imgMouseMove(state, services, 50, 50);
    EXPECT_EQ(state.player, (Point {0, 0}));
}

TEST_F(InputFixture, holdCarriedIntoANewRoundMovesTheSquareWithoutRedrawing)
{
    // newgame draws the block positions from this engine. The seed matters: the last check needs
    // pixel (100, 100) free of blocks, so another seed or block size may break it.
    services.engine.emplace(11);
    // setupGame is not run here, so the blocks need sizes by hand before newgame places them.
    state.blocks.fill(TBlock {{}, dirNone, 30, 30, 3});
    state.dragging = true;
    state.grabOffset = {-5, -5};
    newgame(state, services);
    services.log.clear();
    imgMouseMove(state, services, 105, 105);
    EXPECT_EQ(state.player, (Point {100, 100}));
    EXPECT_TRUE(services.log.empty()) << testing::PrintToString(services.log);
    // The picture still shows the square at its start although the state has moved it: the move
    // itself paints nothing.
    EXPECT_EQ(services.pixel(0, 0), clRed);
    EXPECT_EQ(services.pixel(100, 100), clBlack);
}

} // namespace
