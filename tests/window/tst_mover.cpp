// The timer mover: on/off semantics, the period, and ticks through the event loop.
#include "window_fixture.h"

#include "mover_timer.h"

#include <QElapsedTimer>

TEST(MoverTimerTest, switchingOnStartsThePeriodAndOffStopsIt)
{
    MoverTimer mover;
    mover.setInterval(40);
    EXPECT_EQ(mover.remainingTime(), -1);
    mover.setTimerEnabled(true);
    EXPECT_TRUE(mover.timerEnabled());
    EXPECT_GT(mover.remainingTime(), 0);
    EXPECT_LE(mover.remainingTime(), 40);
    mover.setTimerEnabled(false);
    EXPECT_FALSE(mover.timerEnabled());
    EXPECT_EQ(mover.remainingTime(), -1);
}

TEST(MoverTimerTest, switchingOnWhileOnDoesNotRestartThePeriod)
{
    MoverTimer mover;
    mover.setInterval(200);
    mover.setTimerEnabled(true);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60) { }
    mover.setTimerEnabled(true);
    EXPECT_LE(mover.remainingTime(), 150); // a restart would show about 200 again
}

TEST(MoverTimerTest, firstTickComesOnePeriodAfterSwitchingOn)
{
    MoverTimer mover;
    mover.setInterval(40);
    QSignalSpy ticks(&mover, &MoverTimer::timeout);
    QElapsedTimer clock;
    clock.start();
    mover.setTimerEnabled(true);
    ASSERT_TRUE(ticks.wait(1000));
    EXPECT_GE(clock.elapsed(), 39);
}

TEST(MoverTimerTest, ticksComeOnlyThroughTheEventLoop)
{
    MoverTimer mover;
    mover.setInterval(1);
    QSignalSpy ticks(&mover, &MoverTimer::timeout);
    mover.setTimerEnabled(true);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20) { }
    EXPECT_EQ(ticks.count(), 0); // never in the middle of other code
    QTest::qWait(20);
    EXPECT_GT(ticks.count(), 0);
}

TEST_F(WindowTest, nothingMovesBeforeAPress)
{
    show();
    const QImage before = form->img->picture();
    QTest::qWait(200);
    EXPECT_FALSE(form->mover->timerEnabled());
    EXPECT_EQ(form->img->picture(), before);
}

TEST_F(WindowTest, timerServiceSwitchesMover)
{
    QtServices &services = form->services();
    EXPECT_FALSE(services.moverEnabled());
    services.setMoverEnabled(true);
    EXPECT_TRUE(form->mover->timerEnabled());
    EXPECT_TRUE(services.moverEnabled());
    services.setMoverEnabled(false);
    EXPECT_FALSE(form->mover->timerEnabled());
}

TEST_F(WindowTest, aPressStartsTheTicksThatRepaintTheField)
{
    show();
    placeBlocksAway();
    QSignalSpy ticks(form->mover, &MoverTimer::timeout);
    QTest::mousePress(window(), Qt::RightButton, {}, QPoint(150, 10));
    QTest::mouseRelease(window(), Qt::RightButton, {}, QPoint(150, 10));
    EXPECT_TRUE(form->mover->timerEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.count() >= 3; }, 2000));
    EXPECT_TRUE(form->StatusBar1->panelText().endsWith(QStringLiteral(" Sekunden")));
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
// one) gives fewer ticks a second and slower blocks: that must show in the log, once.
TEST(MoverTimerTest, ticksThatComeLateOnAverageAreReportedOnce)
{
    QStringList warnings;
    capturedWarnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(captureWarning);

    MoverTimer mover;
    mover.setInterval(10);
    // Each tick's handler takes 15 ms, so the ticks come at least 15 ms apart.
    QObject::connect(&mover, &MoverTimer::timeout, [] {
        QElapsedTimer busy;
        busy.start();
        while (busy.elapsed() < 15) { }
    });
    QSignalSpy ticks(&mover, &MoverTimer::timeout);
    mover.setTimerEnabled(true);
    const bool watched
        = QTest::qWaitFor([&] { return ticks.count() >= 2 * MoverTimer::WatchedTicks; }, 10000);
    mover.setTimerEnabled(false);
    mover.setTimerEnabled(true); // a new run that comes late too
    const bool watchedAgain
        = QTest::qWaitFor([&] { return ticks.count() >= 3 * MoverTimer::WatchedTicks + 5; }, 10000);
    mover.setTimerEnabled(false);

    qInstallMessageHandler(previous);
    capturedWarnings = nullptr;
    ASSERT_TRUE(watched && watchedAgain);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.front().startsWith(QStringLiteral("mover: ticks came every ")))
        << warnings.front().toStdString();
}
