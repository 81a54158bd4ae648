// The timer mover as the game's timer service: on and off, the pace of the ticks, the warning about
// late ticks.
#include "window_fixture.h"

#include "late_tick_warning.h"

#include <QThread>
#include <QTimer>

TEST_F(WindowTest, nothingMovesBeforeAPress)
{
    show();
    EXPECT_FALSE(form->mover->isActive());
    EXPECT_EQ(form->mover->remainingTime(), -1); // no tick is on its way
}

TEST_F(WindowTest, timerServiceSwitchesMover)
{
    QtServices &services = form->services();
    EXPECT_FALSE(services.moverEnabled());
    services.setMoverEnabled(true);
    EXPECT_TRUE(form->mover->isActive());
    EXPECT_TRUE(services.moverEnabled());
    services.setMoverEnabled(false);
    EXPECT_FALSE(form->mover->isActive());
    EXPECT_FALSE(services.moverEnabled());
}

TEST_F(WindowTest, switchingTheTimerOnWhileOnKeepsItsPeriod)
{
    QtServices &services = form->services();
    services.setMoverEnabled(true);
    // Wait into the period, until a restart would show plainly.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->mover->remainingTime() < TickInterval / 2; }, 2000));
    services.setMoverEnabled(true);
    EXPECT_LT(form->mover->remainingTime(), TickInterval / 2);
    services.setMoverEnabled(false);
}

// The blocks move one step each 40 ms from the press on: mover ticks at the game's pace, with the
// precise timer (the coarse one would be up to 5 % late).
TEST_F(WindowTest, aPressStartsTheTicksThatMoveTheBlocksAtTheGamesPace)
{
    show();
    placeBlocksAway();
    QTest::mousePress(window(), Qt::RightButton, {}, QPoint(150, 10));
    QTest::mouseRelease(window(), Qt::RightButton, {}, QPoint(150, 10));
    EXPECT_EQ(form->mover->interval(), TickInterval);
    EXPECT_EQ(form->mover->timerType(), Qt::PreciseTimer);
    const Point before = gameState().blocks[0].Pos;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(gameState().blocks[0].Pos == before); }, 2000));
    EXPECT_TRUE(clockText().endsWith(QStringLiteral(" Sekunden")));
    form->mover->stop();
}

namespace
{
QStringList *capturedWarnings = nullptr;

void captureWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg && capturedWarnings)
        capturedWarnings->append(message);
}
} // namespace

// A timer that Qt serves more coarsely than asked (the plain system timers instead of the precise
// one) gives fewer ticks a second and slower blocks: that must show in the log, once. Here each
// tick takes longer than the period, as a coarse timer's ticks would.
TEST_F(WindowTest, ticksThatComeLateOnAverageAreReportedOnce)
{
    QStringList warnings;
    capturedWarnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(captureWarning);

    gameState().player = {-2 * FieldSize, -2 * FieldSize}; // out of every block's reach
    int ticks = 0;
    form->setHandlerProbe([&ticks](std::string_view handler) {
        if (handler == "moverTimer") {
            ++ticks;
            QThread::msleep(TickInterval * 6 / 5);
        }
    });
    for (int run = 1; run <= 2; ++run) { // a second run that comes late too
        form->services().setMoverEnabled(true);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return ticks >= run * (LateTickWarning::WatchedTicks + 2); }, 10000));
        form->services().setMoverEnabled(false);
    }

    qInstallMessageHandler(previous);
    capturedWarnings = nullptr;
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.front().startsWith(QStringLiteral("mover: ticks came every ")))
        << warnings.front().toStdString();
}

TEST(LateTickWarningTest, ticksOnTimeAreNotReported)
{
    QStringList warnings;
    capturedWarnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(captureWarning);

    LateTickWarning watch(1000);
    watch.runStarted();
    for (int tick = 0; tick < LateTickWarning::WatchedTicks + 5; ++tick)
        watch.tick();

    qInstallMessageHandler(previous);
    capturedWarnings = nullptr;
    EXPECT_TRUE(warnings.isEmpty());
}
