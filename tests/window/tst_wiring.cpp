// The bindings of the components' events to the handlers, live in the window made from the layout
// and the timer of the window.
#include "window_fixture.h"

#include "game.h"

#include <functional>
#include <string>
#include <vector>

// Each event of a component enters its own handler, once, and no other: a binding that is missing,
// doubled or aimed at the wrong handler shows here.
TEST_F(WindowTest, eachEventOfTheComponentsEntersExactlyItsHandler)
{
    placeBlocksAway();
    std::vector<std::string> entered;
    form->setHandlerProbe([&](std::string_view handler) { entered.emplace_back(handler); });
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

TEST_F(WindowTest, pressOnImageReachesImgMouseDown)
{
    Q_EMIT form->img->mouseDown(Qt::RightButton, 10, 20);
    EXPECT_TRUE(gameState().dragging);
    EXPECT_EQ(gameState().grabOffset, (Point {-10, -20}));
}

TEST_F(WindowTest, moveOnImageReachesImgMouseMove)
{
    Q_EMIT form->img->mouseDown(Qt::LeftButton, 10, 20);
    Q_EMIT form->img->mouseMove(50, 60);
    EXPECT_EQ(gameState().player, (Point {40, 40}));
}

TEST_F(WindowTest, releaseOnImageReachesImgMouseUp)
{
    Q_EMIT form->img->mouseDown(Qt::LeftButton, 10, 20);
    Q_EMIT form->img->mouseUp(Qt::MiddleButton, 500, -3);
    EXPECT_FALSE(gameState().dragging);
}

TEST_F(WindowTest, timerEventReachesMoverTimer)
{
    placeBlocksAway();
    form->mover->start();
    // The first tick of a round turns every block at rest and shows the clock.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gameState().blocks[0].Dir != dirNone; }, 2000));
    form->mover->stop();
    for (const TBlock &block : gameState().blocks)
        EXPECT_NE(block.Dir, dirNone);
    EXPECT_NE(clockText(), QStringLiteral("0,00 Sekunden"));
}

TEST_F(WindowTest, newgameLaysOutARoundOnTheWindow)
{
    Q_EMIT form->img->mouseDown(Qt::LeftButton, 10, 20);
    Q_EMIT form->img->mouseMove(50, 60);
    placeBlocksAway();
    form->moverTimer();
    form->newgame();
    EXPECT_EQ(gameState().player, (Point {0, 0}));
    EXPECT_EQ(clockText(), QStringLiteral("0,00 Sekunden"));
    EXPECT_EQ(form->img->picture().pixelColor(0, 0), QColor(Qt::red));
}
