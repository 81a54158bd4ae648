// A failure inside any of the game's handlers: the handler catches it before control goes back to
// Qt, the application shows it in the error box captioned with its title, and the game goes on,
// through whole rounds to their box "Ende" and the next layout. The failure is thrown inside the
// handler, by its probe, or by the box presenter inside the tick, between the timer's stop and the
// new round. The sanitizer build runs this too: nothing may unwind through Qt's code on the way.
#include "modal_box_closer.h"

#include "application.h"
#include "main_form.h"
#include "mover_timer.h"
#include "playfield_image.h"
#include "qt_services.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string_view>

namespace
{

enum class Handler { press, move, release, tick, boxInsideTick };

const QString failure = QStringLiteral("Nicht genügend Systemressourcen");

class FailurePath : public testing::TestWithParam<Handler>
{
protected:
    void SetUp() override
    {
        gameState = GameState {};
        form = std::make_unique<TForm1>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    void TearDown() override
    {
        TForm1::setHandlerProbe({});
        form->mover->setTimerEnabled(false);
        form.reset();
    }

    // Throws once, at the given handler, and behaves normally afterwards.
    void injectFailure(Handler where)
    {
        const auto throwOnce = [this] {
            if (!thrown) {
                thrown = true;
                throw std::runtime_error(failure.toStdString());
            }
        };
        if (where == Handler::boxInsideTick) {
            form->services().setBoxPresenter([throwOnce](const QString &text, const QString &caption) {
                throwOnce();
                QtServices::showMessageBox(text, caption);
            });
            return;
        }
        constexpr const char *handlers[] = {"imgMouseDown", "imgMouseMove", "imgMouseUp", "moverTimer"};
        const std::string_view failing = handlers[static_cast<int>(where)];
        TForm1::setHandlerProbe([failing, throwOnce](std::string_view entered) {
            if (entered == failing)
                throwOnce();
        });
    }

    // The real input that reaches the handler.
    void reach(Handler where)
    {
        const QPoint field(150, 150);
        placeBlocksAway();
        if (where == Handler::move) {
            QTest::mouseMove(form->img, field);
            return;
        }
        if (where == Handler::boxInsideTick)
            gameState.blocks[0].Pos = {SquareSize, SquareSize}; // touches the square on the first tick
        QTest::mouseClick(form->img, Qt::RightButton, {}, field);
        if (where == Handler::tick || where == Handler::boxInsideTick) {
            ASSERT_TRUE(QTest::qWaitFor([this] { return thrown; }, 5000));
        }
    }

    // After the box failed inside the tick, the next round is laid out all the same: the blocks are
    // not left where they touched, and the next press starts a round that does not end at once.
    void expectNextRoundLaidOutWithoutMovingTheBlocks()
    {
        EXPECT_FALSE(form->mover->timerEnabled());
        EXPECT_EQ(gameState.player, (Point {0, 0}));
        EXPECT_EQ(form->StatusBar1->panelText(), QStringLiteral("0,00 Sekunden"));
        bool placedTouching = false; // (40, 40) is the one placement that touches the square at once
        for (const TBlock &block : gameState.blocks) {
            EXPECT_EQ(block.Dir, dirNone);
            EXPECT_GE(block.Pos.X, PlacementOrigin);
            EXPECT_GE(block.Pos.Y, PlacementOrigin);
            placedTouching = placedTouching || block.Pos == Point {SquareSize, SquareSize};
        }
        const int ended = boxes.count(QStringLiteral("Ende"));
        QSignalSpy ticks(form->mover, &MoverTimer::timeout);
        QTest::mouseClick(form->img, Qt::RightButton, {}, QPoint(150, 150));
        ASSERT_TRUE(ticks.wait(3000));
        form->mover->setTimerEnabled(false); // one tick: blocks at rest only turn, none moves
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.count(QStringLiteral("Ende")), ended + (placedTouching ? 1 : 0));
    }

    void placeBlocksAway()
    {
        for (TBlock &block : gameState.blocks)
            block.Pos = {200, 200};
    }

    // A whole round with the left button: grab, drag, ticks, a touch, the box, the next layout.
    void playRoundToItsEnd()
    {
        const int ended = boxes.count(QStringLiteral("Ende"));
        placeBlocksAway();
        QTest::mouseMove(form->img, QPoint(10, 10));
        QTest::mousePress(form->img, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(form->img, QPoint(60, 70));
        EXPECT_EQ(gameState.player, (Point {50, 60}));
        EXPECT_TRUE(form->mover->timerEnabled());
        // The clock runs: a tick shows a time other than the new round's text.
        gameState.startTick -= 2000;
        EXPECT_TRUE(QTest::qWaitFor(
            [this] { return form->StatusBar1->panelText().startsWith(QLatin1Char('2')); }, 3000))
            << form->StatusBar1->panelText().toStdString();
        gameState.blocks[0].Pos = {gameState.player.X + SquareSize, gameState.player.Y};
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.count(QStringLiteral("Ende")) == ended + 1; }, 3000));
        EXPECT_FALSE(form->mover->timerEnabled());
        EXPECT_FALSE(gameState.dragging); // the box ended the left hold
        EXPECT_EQ(gameState.player, (Point {0, 0}));
        EXPECT_EQ(form->StatusBar1->panelText(), QStringLiteral("0,00 Sekunden"));
        QTest::mouseRelease(form->img, Qt::LeftButton, {}, QPoint(60, 70));
    }

    ModalBoxCloser boxes;
    std::unique_ptr<TForm1> form;
    bool thrown = false;
};

TEST_P(FailurePath, errorBoxShowsTheFailureAndTheGameGoesOn)
{
    injectFailure(GetParam());
    reach(GetParam());
    ASSERT_TRUE(thrown);
    ASSERT_TRUE(QTest::qWaitFor([this] { return boxes.count(QStringLiteral("Quaderflucht")) == 1; }, 3000));
    const auto error = std::find_if(boxes.seen().begin(), boxes.seen().end(),
        [](const SeenBox &box) { return box.caption == QStringLiteral("Quaderflucht"); });
    EXPECT_EQ(error->text, failure);
    if (GetParam() == Handler::boxInsideTick)
        expectNextRoundLaidOutWithoutMovingTheBlocks();

    const int ended = boxes.count(QStringLiteral("Ende"));
    playRoundToItsEnd();
    playRoundToItsEnd();
    EXPECT_EQ(boxes.count(QStringLiteral("Quaderflucht")), 1);
    EXPECT_EQ(boxes.count(QStringLiteral("Ende")), ended + 2);
}

std::string handlerName(const testing::TestParamInfo<Handler> &info)
{
    constexpr const char *names[] = {"press", "move", "release", "tick", "boxInsideTick"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryHandler, FailurePath,
    testing::Values(Handler::press, Handler::move, Handler::release, Handler::tick, Handler::boxInsideTick),
    handlerName);

} // namespace
