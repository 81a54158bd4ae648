#include "fake_services.h"
#include "game.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace
{

// A round in progress, with every block parked far from the square unless a test says otherwise.
struct TickFixture : testing::Test {
    GameState state;
    FakeServices services;

    TickFixture()
    {
        state.player = {0, 0};
        state.blocks = {TBlock {{200, 200}, dirNone, 20, 20, 2}, TBlock {{200, 250}, dirNone, 20, 20, 2},
            TBlock {{250, 200}, dirNone, 20, 20, 2}, TBlock {{250, 250}, dirNone, 20, 20, 2}};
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
    friend void PrintTo(const MoveRow &row, std::ostream *out) { *out << row.name; }
};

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
    services.randomValues = {2, 0, 0, 0, 0}; // block 0 turns first if it turns; parked blocks turn too

    moverTimer(state, services);

    EXPECT_EQ(state.blocks[0].Pos, row.expected);
    EXPECT_EQ(state.blocks[0].Dir, turns ? 2 : row.dir);
    // One value below 4 for each block that cannot move: the three parked ones, plus block 0 if stuck.
    EXPECT_EQ(services.randomBounds, std::vector<int>(turns ? 4 : 3, 4));
    // Drawn where it is now, whether it moved or not.
    const Rect drawn {
        row.expected.X, row.expected.Y, row.expected.X + row.width, row.expected.Y + row.height};
    const std::string fill = "fill " + std::to_string(drawn.left) + "," + std::to_string(drawn.top) + " "
        + std::to_string(drawn.right) + "," + std::to_string(drawn.bottom);
    EXPECT_EQ(services.effects().at(3), fill);
}

INSTANTIATE_TEST_SUITE_P(Edges, MoveRule,
    testing::Values(MoveRow {"upLeftPassesTheEdge", {1, 100}, dirUpLeft, 20, 20, 11, {-10, 89}},
        MoveRow {"upLeftAtColumnZeroTurns", {0, 100}, dirUpLeft, 20, 20, 11, {0, 100}},
        MoveRow {"upLeftOutsideTurns", {-8, 100}, dirUpLeft, 20, 20, 11, {-8, 100}},
        MoveRow {"upLeftAtRowZeroTurns", {100, 0}, dirUpLeft, 20, 20, 3, {100, 0}},
        MoveRow {"downRightEndingAt299Moves", {180, 100}, dirDownRight, 119, 20, 5, {185, 105}},
        MoveRow {"downRightEndingAt300Turns", {181, 100}, dirDownRight, 119, 20, 5, {181, 100}},
        MoveRow {"downRightAtBottomTurns", {100, 250}, dirDownRight, 20, 50, 5, {100, 250}},
        MoveRow {"downLeftMoves", {100, 100}, dirDownLeft, 20, 20, 4, {96, 104}},
        MoveRow {"downLeftAtBottomTurns", {100, 280}, dirDownLeft, 20, 20, 4, {100, 280}},
        MoveRow {"upRightMoves", {100, 100}, dirUpRight, 20, 20, 4, {104, 96}},
        MoveRow {"upRightAtRightEdgeTurns", {281, 100}, dirUpRight, 20, 20, 4, {281, 100}},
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

// The square at (100, 100) counts as 41 x 41; a 20 x 20 block counts as drawn.
TEST_P(TouchTest, squareCountsOneColumnAndRowWider)
{
    const TouchRow &row = GetParam();
    state.player = {100, 100};
    state.blocks[0] = TBlock {row.block, dirNone, 20, 20, 2};
    moverTimer(state, services);
    EXPECT_EQ(services.boxCount, row.touches ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Neighbours, TouchTest,
    testing::Values(TouchRow {"justRight", {140, 100}, true}, TouchRow {"justBelow", {100, 140}, true},
        TouchRow {"diagonalBottomRight", {140, 140}, true}, TouchRow {"overlapping", {90, 90}, true},
        TouchRow {"endsJustLeft", {80, 100}, false}, TouchRow {"endsJustAbove", {100, 80}, false},
        TouchRow {"diagonalTopLeft", {80, 80}, false}, TouchRow {"oneFurtherRight", {141, 100}, false},
        TouchRow {"oneFurtherDown", {100, 141}, false}, TouchRow {"sharesLastColumn", {81, 100}, true}),
    [](const testing::TestParamInfo<TouchRow> &info) { return info.param.name; });

TEST_F(TickFixture, quietTickRedrawsEverythingAndShowsTheClock)
{
    state.startTick = 1000;
    services.now = 1040;
    state.player = {10, 10};
    moverTimer(state, services);
    EXPECT_EQ(services.effects(),
        (std::vector<std::string> {"brush black", "fill 0,0 300,300", "brush blue", "fill 200,200 220,220",
            "brush blue", "fill 200,250 220,270", "brush blue", "fill 250,200 270,220", "brush blue",
            "fill 250,250 270,270", "brush red", "fill 10,10 50,50", "status 0,04 Sekunden"}));
    EXPECT_EQ(state.elapsed, 0.04);
    EXPECT_TRUE(services.mover);
}

TEST_F(TickFixture, firstTouchEndsTheRoundAndLaterBlocksStayUntouched)
{
    state.startTick = 0;
    services.now = 12340;
    state.player = {100, 100};
    state.blocks[1] = TBlock {{140, 100}, dirNone, 20, 20, 2};
    state.blocks[3] = TBlock {{90, 90}, dirUpLeft, 20, 20, 2};
    services.randomValues = {0, 3}; // the turns of blocks 0 and 1
    std::array<Color, FieldSize * FieldSize> pictureWhileBoxShown {};
    std::string statusWhileBoxShown;
    services.whileBoxShown = [&] {
        pictureWhileBoxShown = services.picture;
        statusWhileBoxShown = services.statusText;
    };
    const TBlock blockTwo = state.blocks[2];
    services.engine.emplace(3);

    moverTimer(state, services);

    const std::vector<std::string> effects = services.effects();
    const std::vector<std::string> untilBox(effects.begin(), effects.begin() + 12);
    EXPECT_EQ(untilBox,
        (std::vector<std::string> {"brush black", "fill 0,0 300,300", "brush blue", "fill 200,200 220,220",
            "brush blue", "fill 140,100 160,120", "mover off", "brush red", "fill 100,100 140,140",
            "status 12,34 Sekunden",
            "box Ende: Schade, Du hast ein blaues Rechteck ber\u00fchrt.\r\nDeine Zeit: 12,34 Sekunden",
            "brush black"}));
    EXPECT_EQ(statusWhileBoxShown, "12,34 Sekunden");
    // Blocks 2 and 3 were neither moved nor drawn: the box shows blocks 0 and 1 and the square only.
    EXPECT_EQ(pictureWhileBoxShown[static_cast<std::size_t>(205 * FieldSize + 255)], clBlack);
    EXPECT_EQ(pictureWhileBoxShown[static_cast<std::size_t>(120 * FieldSize + 120)], clRed);
    EXPECT_EQ(pictureWhileBoxShown[static_cast<std::size_t>(110 * FieldSize + 145)], clBlue);
    EXPECT_EQ(services.randomBounds.size(), 2u + 2 * BlockCount); // two turns, then the next round's layout
    // The next round is laid out once the box is gone.
    EXPECT_EQ(effects.back(), "status 0,00 Sekunden");
    EXPECT_EQ(state.player, (Point {0, 0}));
    EXPECT_EQ(state.elapsed, 12.34);
    EXPECT_FALSE(services.mover);
    EXPECT_EQ(state.blocks[2].Width, blockTwo.Width);
    EXPECT_EQ(state.blocks[2].Dir, dirNone);
}

TEST_F(TickFixture, blockPlacedAtFortyFortyEndsTheFirstTick)
{
    state.blocks[2] = TBlock {{40, 40}, dirNone, 20, 20, 2};
    moverTimer(state, services);
    EXPECT_EQ(services.boxCount, 1);
}

TEST_F(TickFixture, clockIsRightAcrossAWrapOfTheCounter)
{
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

    std::string boxText;
    services.whileBoxShown = [&] { boxText = services.log.back(); };
    state.blocks[0].Pos = {30, 30};
    services.now = 1234567;
    moverTimer(state, services);
    EXPECT_EQ(boxText,
        "box Ende: Schade, Du hast ein blaues Rechteck ber\u00fchrt.\r\nDeine Zeit: 1,234.57 Sekunden");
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
    EXPECT_EQ(services.effects().back(), "status 0,00 Sekunden");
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
    ASSERT_EQ(services.boxCount, 1);
    EXPECT_TRUE(state.dragging);
    EXPECT_EQ(state.grabOffset, (Point {-5, -6}));
}

} // namespace
