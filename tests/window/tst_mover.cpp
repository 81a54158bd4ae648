// The timer mover as the game's timer service, seen through the ticks that reach the game: on and
// off, and the pace of the ticks.
#include "window_fixture.h"

#include <QElapsedTimer>
#include <QTimer>


namespace
{
// Where the square is out of every block's reach, so that ticks never end the round.
constexpr Point outOfReach {-2 * FieldSize, -2 * FieldSize};
} // namespace

class MoverTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        clock.start();
        game.probe = [this](std::string_view handler) {
            if (handler == "moverTimer")
                tickTimes.push_back(clock.nsecsElapsed());
        };
    }

    // The mean time between the first tick and the last, in milliseconds. A precise timer keeps
    // its schedule: a tick that comes late makes its gap longer and the next one shorter, so over
    // many ticks the mean stays at the pace on a busy machine too.
    double meanGapMilliseconds() const
    {
        if (tickTimes.size() < 2)
            return 0.0;
        return double(tickTimes.back() - tickTimes.front()) / 1e6 / double(tickTimes.size() - 1);
    }

    QElapsedTimer clock;
    std::vector<qint64> tickTimes; // when each tick entered moverTimer, in nanoseconds
};

// Until the first press the field and the clock show the round as laid out.
TEST_F(MoverTest, nothingMovesBeforeAPress)
{
    show();
    const QImage field = shownOnScreen(*form->img);
    const QImage bar = shownOnScreen(*form->StatusBar1);
    QTest::qWait(4 * TickInterval); // a running timer would have ticked, moved blocks, set the clock
    EXPECT_TRUE(tickTimes.empty());
    EXPECT_EQ(shownOnScreen(*form->img), field);
    EXPECT_EQ(shownOnScreen(*form->StatusBar1), bar);
}

TEST_F(MoverTest, timerServiceStartsAndStopsTheTicks)
{
    gameState().player = outOfReach;
    EXPECT_FALSE(services().moverEnabled());
    services().setMoverEnabled(true);
    EXPECT_TRUE(services().moverEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tickTimes.size() >= 2; }, 2000));
    services().setMoverEnabled(false);
    EXPECT_FALSE(services().moverEnabled());
    const std::size_t ticksWhenStopped = tickTimes.size();
    QTest::qWait(3 * TickInterval);
    EXPECT_EQ(tickTimes.size(), ticksWhenStopped);
}

// Switching the timer on while it runs keeps its period: ticks keep coming however often the
// game switches it on.
TEST_F(MoverTest, switchingTheTimerOnWhileOnKeepsTheTicksComing)
{
    gameState().player = outOfReach;
    services().setMoverEnabled(true);
    QElapsedTimer running;
    running.start();
    while (running.elapsed() < 6 * TickInterval) {
        services().setMoverEnabled(true);
        QTest::qWait(TickInterval / 4);
    }
    services().setMoverEnabled(false);
    EXPECT_GE(tickTimes.size(), 4u); // six periods; a restarted period would let hardly any through
}

// The blocks move one step each TickInterval from the press on, and the clock counts.
TEST_F(MoverTest, aPressStartsTheTicksThatMoveTheBlocksAtTheGamesPace)
{
    show();
    gameState().player = outOfReach; // the round runs for as long as the test watches
    const qint64 pressedAt = clock.nsecsElapsed();
    const QPoint overTheField(FieldSize / 2, FieldSize / 2);
    QTest::mousePress(window(), Qt::RightButton, {}, overTheField);
    QTest::mouseRelease(window(), Qt::RightButton, {}, overTheField);
    const QImage before = shownOnScreen(*form->img);
    constexpr std::size_t ticks = 50;
    ASSERT_TRUE(QTest::qWaitFor([&] { return tickTimes.size() >= ticks; }, 4 * ticks * TickInterval));
    services().setMoverEnabled(false);
    EXPECT_NE(shownOnScreen(*form->img), before);
    EXPECT_TRUE(boxes.empty());
    EXPECT_NE(clockText(), QStringLiteral("0,00 Sekunden"));
    // Ticks come late on a busy machine, never early: counted from the press, the bound is tight.
    // Only a tick more than a period late puts the later ones off, so the mean gap of many ticks
    // stays well inside a fifth above the pace: a timer at a pace of its own fails one or the other.
    EXPECT_GE(double(tickTimes.back() - pressedAt) / 1e6, double(tickTimes.size() * TickInterval) - 1.0);
    EXPECT_GE(meanGapMilliseconds(), TickInterval - 0.5);
    EXPECT_LE(meanGapMilliseconds(), TickInterval * 1.2);
    // Measured, the pace cannot tell the precise timer from the coarse one here: Linux serves a
    // coarse 40 ms timer within a millisecond, Windows' coarse timers keep its 15.6 ms steps.
    EXPECT_EQ(form->mover->timerType(), Qt::PreciseTimer);
}
