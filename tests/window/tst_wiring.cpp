// The bindings of the components' events to the handlers, live in the window made from the layout
// and the timer of the window.
#include "window_fixture.h"

#include "game.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// Each event of a component enters its own handler, once, and no other: a binding that is missing,
// doubled or aimed at the wrong handler shows here.
TEST_F(WindowTest, eachEventOfTheComponentsEntersExactlyItsHandler)
{
    placeBlocksAway();
    std::vector<std::string> entered;
    game.probe = [&](std::string_view handler) { entered.emplace_back(handler); };
    const auto handlersEnteredBy = [&](const std::function<void()> &event) {
        entered.clear();
        event();
        return entered;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(handlersEnteredBy([&] { Q_EMIT form->img->mouseDown(Qt::LeftButton, 250, 20); }),
        Names {"imgMouseDown"});
    EXPECT_EQ(handlersEnteredBy([&] { Q_EMIT form->img->mouseMove(250, 30); }), Names {"imgMouseMove"});
    EXPECT_EQ(
        handlersEnteredBy([&] { Q_EMIT form->img->mouseUp(Qt::LeftButton, 250, 30); }), Names {"imgMouseUp"});
    EXPECT_EQ(handlersEnteredBy([&] {
        form->mover->start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !entered.empty(); }, 2000));
        form->mover->stop();
    }),
        Names {"moverTimer"});
}

// Each event, sent as its component sends it, does what its handler does to the game.
struct EventRow {
    const char *name;
    bool leftHeldAt10x20; // the square grabbed first by a left press at (10, 20)
    void (*event)(TForm1 &form, const GameState &state);
    void (*expectHandled)(TForm1 &form, const GameState &state);
    friend void PrintTo(const EventRow &row, std::ostream *out) { *out << row.name; }
};

class EventReachesItsHandler : public WindowTest, public testing::WithParamInterface<EventRow>
{
};

TEST_P(EventReachesItsHandler, andChangesTheGameAsTheHandlerDoes)
{
    placeBlocksAway();
    if (GetParam().leftHeldAt10x20)
        Q_EMIT form->img->mouseDown(Qt::LeftButton, 10, 20);
    GetParam().event(*form, gameState());
    GetParam().expectHandled(*form, gameState());
}

INSTANTIATE_TEST_SUITE_P(Components, EventReachesItsHandler,
    testing::Values(EventRow {"pressOnImgGrabs", false,
                        [](TForm1 &form, const GameState &) { Q_EMIT form.img->mouseDown(Qt::RightButton, 10, 20); },
                        [](TForm1 &, const GameState &state) {
                            EXPECT_TRUE(state.dragging);
                            EXPECT_EQ(state.grabOffset, (Point {-10, -20}));
                        }},
        EventRow {"moveOnImgDrags", true,
            [](TForm1 &form, const GameState &) { Q_EMIT form.img->mouseMove(50, 60); },
            [](TForm1 &, const GameState &state) { EXPECT_EQ(state.player, (Point {40, 40})); }},
        EventRow {"releaseOnImgEndsTheHold", true,
            [](TForm1 &form, const GameState &) { Q_EMIT form.img->mouseUp(Qt::MiddleButton, 500, -3); },
            [](TForm1 &, const GameState &state) { EXPECT_FALSE(state.dragging); }},
        // The first tick of a round turns every block at rest and shows the clock.
        EventRow {"tickOfMoverTurnsTheBlocks", false,
            [](TForm1 &form, const GameState &state) {
                form.mover->start();
                EXPECT_TRUE(QTest::qWaitFor([&] { return state.blocks[0].Dir != dirNone; }, 2000));
                form.mover->stop();
            },
            [](TForm1 &form, const GameState &state) {
                for (const TBlock &block : state.blocks)
                    EXPECT_NE(block.Dir, dirNone);
                EXPECT_NE(clockPanelOf(form)->text(), QStringLiteral("0,00 Sekunden"));
            }}),
    [](const testing::TestParamInfo<EventRow> &info) { return info.param.name; });

TEST_F(WindowTest, newgameLaysOutARoundOnTheWindow)
{
    Q_EMIT form->img->mouseDown(Qt::LeftButton, 10, 20);
    Q_EMIT form->img->mouseMove(50, 60);
    placeBlocksAway();
    form->moverTimer();
    form->newgame();
    EXPECT_EQ(gameState().player, (Point {0, 0}));
    EXPECT_EQ(clockText(), QStringLiteral("0,00 Sekunden"));
    EXPECT_EQ(field().pixelColor(0, 0), QColor(Qt::red));
}
