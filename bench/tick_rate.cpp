// The real window with its real timer, playing. A press on the playfield starts the round; the
// harness then puts the square beyond the field, where no block can reach it, so the round goes on
// (the tick still tests and paints it). The time of every tick is recorded for a fixed time of play,
// and the tick rate rows are printed. The jitter's p99 carries a 95 % interval over the ticks. A
// starved process misses ticks whatever the game does, so the timer's verdicts (mean, p99, count)
// stand only when the machine was quiet before and after the play (verdict.h).
//
//   tick_rate [--seconds N] [--talk]
//
// With --talk it prints "pressed" at the press and "stopped" at the end of play, then waits for its
// standard input to end before it reports, so that a probe can measure the CPU taken in play alone.
#include "application.h"
#include "constants.h"
#include "main_form.h"
#include "playfield_image.h"
#include "qt_services.h"
#include "start_up.h"
#include "statistics.h"
#include "table_row.h"
#include "verdict.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr double MeanTolerance = 0.05; // ms
constexpr double P99Limit = 2.0; // ms
constexpr int CountTolerance = 1;
constexpr int SettleMilliseconds = 300; // from the window's first showing to the press

double percentile99(const std::vector<double> &values)
{
    return percentile(values, 99);
}

void report(
    const std::vector<double> &ticks, double pressedAt, int seconds, double loadBefore, double loadAfter)
{
    std::vector<double> periods;
    std::vector<double> deviations;
    double previous = pressedAt;
    for (const double tick : ticks) {
        periods.push_back(tick - previous);
        deviations.push_back(std::abs(tick - previous - TickInterval));
        previous = tick;
    }
    const double meanPeriod = mean(periods);
    const int ideal = seconds * 1000 / TickInterval;
    const int count = static_cast<int>(ticks.size());
    const std::string interval = fixed(TickInterval, 2);
    printRow({"tick period, mean (ms)", fixed(meanPeriod, 3), interval, ratioText(meanPeriod / TickInterval),
        interval + " +- " + fixed(MeanTolerance, 2),
        verdictWhenQuiet(
            judgeExact(std::abs(meanPeriod - TickInterval) <= MeanTolerance), loadBefore, loadAfter)});
    printRow({"tick period, deviation p50 (ms)", fixed(percentile(deviations, 50), 3), "0", "-", "-", "-"});
    const double p99 = percentile99(deviations);
    const Interval p99Interval = roundedOutward(bootstrapInterval(deviations, percentile99), 3);
    printRow({"tick period, deviation p99 (ms)", fixed(p99, 3) + " " + intervalText(p99Interval, 3), "0", "-",
        "<= " + fixed(P99Limit, 1),
        verdictWhenQuiet(judgeAtMost(p99Interval, P99Limit), loadBefore, loadAfter)});
    printRow({"tick period, deviation max (ms)", fixed(percentile(deviations, 100), 3), "0", "-", "-", "-"});
    printRow({"ticks in " + std::to_string(seconds) + " s of play", std::to_string(count),
        std::to_string(ideal), ratioText(static_cast<double>(count) / ideal),
        std::to_string(ideal) + " +- " + std::to_string(CountTolerance),
        verdictWhenQuiet(judgeExact(std::abs(count - ideal) <= CountTolerance), loadBefore, loadAfter)});
}

} // namespace

int main(int argc, char *argv[])
{
    const double loadBefore = oneMinuteLoad();
    Application application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption secondsOption(
        QStringLiteral("seconds"), QStringLiteral("time of play"), QStringLiteral("N"), QStringLiteral("20"));
    const QCommandLineOption talkOption(
        QStringLiteral("talk"), QStringLiteral("say when play starts and stops; report at the end of input"));
    parser.addOptions({secondsOption, talkOption});
    parser.process(application);
    const int seconds = parser.value(secondsOption).toInt();
    const bool talk = parser.isSet(talkOption);
    Application::setApplicationName(QString::fromUtf8(ApplicationTitle));

    TForm1 window;
    centreOnScreen(window);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    // A round ends only when a block reaches the square; here that would spoil the measurement.
    bool roundEnded = false;
    window.services().setBoxPresenter([&roundEnded](const QString &, const QString &) { roundEnded = true; });

    QElapsedTimer clock;
    clock.start();
    const auto now = [&clock] { return static_cast<double>(clock.nsecsElapsed()) / 1e6; };
    std::vector<double> ticks;
    ticks.reserve(static_cast<std::size_t>(seconds) * 1000 / TickInterval + 16);
    std::optional<double> pressedAt;
    // Connected after the layout's binding: each stamp is taken as the game's tick returns.
    QObject::connect(window.mover, &QTimer::timeout, [&] { ticks.push_back(now()); });
    // Taken as the game's press handler returns, that is, just after it switched the timer on.
    QObject::connect(window.img, &PlayfieldImage::mouseDown, [&] {
        if (!pressedAt)
            pressedAt = now();
    });

    QTimer::singleShot(SettleMilliseconds, &window, [&] {
        const QPoint corner(FieldSize - 1, FieldSize - 1);
        QTest::mousePress(window.img, Qt::LeftButton, {}, corner);
        QTest::mouseRelease(window.img, Qt::LeftButton, {}, corner);
        window.gameState().player = {-2 * FieldSize, -2 * FieldSize};
        if (talk)
            std::cout << "pressed" << std::endl;
        // Half a period past the end, so the last tick of the time of play is counted.
        QTimer::singleShot(seconds * 1000 + TickInterval / 2, Qt::PreciseTimer, &window, [&] {
            window.services().setMoverEnabled(false);
            Application::quit();
        });
    });
    Application::exec();
    const double loadAfter = oneMinuteLoad();

    if (talk) {
        std::cout << "stopped" << std::endl;
        while (std::getchar() != EOF) { }
    }
    if (roundEnded || !pressedAt) {
        std::cerr << "tick_rate: the round did not run through\n";
        return 1;
    }
    report(ticks, *pressedAt, seconds, loadBefore, loadAfter);
    return 0;
}
