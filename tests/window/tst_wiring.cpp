// The bindings of the components' events to the handlers, live in the window made from the layout.
#include "window_fixture.h"

#include "game.h"
#include "mover_timer.h"
#include "playfield_image.h"
#include "status_bar.h"

#include <functional>
#include <string>
#include <vector>

// Each event of a component enters its own handler, once, and no other: a binding that is missing,
// doubled or aimed at the wrong handler shows here.
TEST_F(WindowTest, eachEventOfTheComponentsEntersExactlyItsHandler)
{
    placeBlocksAway();
    std::vector<std::string> entered;
    HandlerProbeScope probe([&](std::string_view handler) { entered.emplace_back(handler); });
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
    EXPECT_EQ(handlersEnteredBy([&] { Q_EMIT form->mover->timeout(); }), Names {"moverTimer"});
    form->mover->setTimerEnabled(false);
}

TEST_F(WindowTest, formHasTheSixHandlersAsSlots)
{
    const QMetaObject *meta = form->metaObject();
    for (const char *handler : {"FormCreate()", "moverTimer()", "imgMouseDown(Qt::MouseButton,int,int)",
             "imgMouseUp(Qt::MouseButton,int,int)", "imgMouseMove(int,int)", "newgame()"})
        EXPECT_GE(meta->indexOfSlot(handler), meta->methodOffset()) << handler;
}

TEST_F(WindowTest, pressOnImageReachesImgMouseDown)
{
    ASSERT_FALSE(form->mover->timerEnabled());
    Q_EMIT form->img->mouseDown(Qt::RightButton, 10, 20);
    EXPECT_TRUE(form->mover->timerEnabled()); // the press rule started the clock
    EXPECT_TRUE(gameState.dragging);
    EXPECT_EQ(gameState.grabOffset, (Point {-10, -20}));
}

TEST_F(WindowTest, moveOnImageReachesImgMouseMove)
{
    Q_EMIT form->img->mouseDown(Qt::LeftButton, 10, 20);
    Q_EMIT form->img->mouseMove(50, 60);
    EXPECT_EQ(gameState.player, (Point {40, 40}));
}

TEST_F(WindowTest, releaseOnImageReachesImgMouseUp)
{
    Q_EMIT form->img->mouseDown(Qt::LeftButton, 10, 20);
    Q_EMIT form->img->mouseUp(Qt::MiddleButton, 500, -3);
    EXPECT_FALSE(gameState.dragging);
}

TEST_F(WindowTest, timerEventReachesMoverTimer)
{
    placeBlocksAway();
    Q_EMIT form->mover->timeout();
    // The first tick of a round turns every block at rest and shows the clock.
    for (const TBlock &block : gameState.blocks)
        EXPECT_NE(block.Dir, dirNone);
    EXPECT_TRUE(form->StatusBar1->panelText().endsWith(QStringLiteral(" Sekunden")));
}

TEST_F(WindowTest, newgameLaysOutARoundOnTheWindow)
{
    Q_EMIT form->img->mouseDown(Qt::LeftButton, 10, 20);
    Q_EMIT form->img->mouseMove(50, 60);
    placeBlocksAway();
    Q_EMIT form->mover->timeout();
    form->newgame();
    EXPECT_EQ(gameState.player, (Point {0, 0}));
    EXPECT_EQ(form->StatusBar1->panelText(), QStringLiteral("0,00 Sekunden"));
    EXPECT_EQ(form->img->picture().pixelColor(0, 0), QColor(Qt::red));
}
