// Start-up time and peak memory of the game beside the peer window and a bare window with one
// label. Each run starts the program afresh and times it from just before the process is made to
// the first whole frame of its window on the X server; the program is then left idle for a
// moment, its peak resident memory so far taken, and ended. The programs take turns: round after
// round, each runs once, and the order turns by one from round to round, so that no program
// always follows the same one. After one unmeasured run each, the medians are compared, each ratio with
// its 95 % interval over the rounds.
//
//   start_up_probe RUNS GAME PEER BARE_WINDOW
#include "child_process.h"
#include "first_frame.h"
#include "statistics.h"
#include "table_row.h"
#include "task_activity.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <array>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr double StartUpTarget = 1.0; // at or below the peer
constexpr double MemoryTarget = 1.05;
constexpr int FrameTimeout = 20000; // ms
constexpr int IdleAfterFrame = 500; // ms, the same for all, before the peak memory is read

struct Measurements {
    std::vector<double> startUpMilliseconds;
    std::vector<double> peakMebibytes;
};

bool measureOnce(const QString &program, Measurements *into)
{
    FirstFrameWatcher watcher;
    ChildProcess child;
    // Only the probe's rows go to bench/run; the program's own output is let go.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer startUp;
    startUp.start();
    child.start({program});
    if (!watcher.waitForFirstFrame(FrameTimeout)) {
        std::cerr << "start_up_probe: no frame from " << program.toStdString() << '\n';
        return false;
    }
    const double startUpMilliseconds = static_cast<double>(startUp.nsecsElapsed()) / 1e6;
    QThread::msleep(IdleAfterFrame);
    const long peakKibibytes = peakResidentKibibytes(child.processId());
    if (into) {
        into->startUpMilliseconds.push_back(startUpMilliseconds);
        into->peakMebibytes.push_back(static_cast<double>(peakKibibytes) / 1024.0);
    }
    return true;
}

void compare(const std::string &figure, const std::vector<double> &game, const std::vector<double> &reference,
    int decimals, std::optional<double> target)
{
    printRow(ratioRow(figure, fixed(median(game), decimals), fixed(median(reference), decimals),
        median(game) / median(reference), pairedRatioInterval(game, reference, median), target));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(
        QStringLiteral("RUNS"), QStringLiteral("measured start-ups of each program"));
    parser.addPositionalArgument(QStringLiteral("GAME"), QStringLiteral("the game"));
    parser.addPositionalArgument(QStringLiteral("PEER"), QStringLiteral("the peer window"));
    parser.addPositionalArgument(
        QStringLiteral("BARE_WINDOW"), QStringLiteral("a bare window with one label"));
    parser.process(application);
    QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 4)
        parser.showHelp(2);
    const int runs = arguments.takeFirst().toInt();
    const QStringList &programs = arguments;
    std::array<Measurements, 3> measured;

    // The first run of each warms the file cache and the X server's font and glyph caches.
    for (const QString &program : programs) {
        if (!measureOnce(program, nullptr))
            return 1;
    }
    for (int run = 0; run < runs; ++run) {
        for (std::size_t turn = 0; turn < measured.size(); ++turn) {
            const std::size_t which = (static_cast<std::size_t>(run) + turn) % measured.size();
            if (!measureOnce(programs[static_cast<qsizetype>(which)], &measured[which]))
                return 1;
        }
    }

    const Measurements &game = measured[0];
    const Measurements &peer = measured[1];
    const Measurements &bare = measured[2];
    const std::string times = " (medians of " + std::to_string(runs) + ")";
    compare("start-up to first frame (ms): game / peer" + times, game.startUpMilliseconds,
        peer.startUpMilliseconds, 1, StartUpTarget);
    compare("start-up to first frame (ms): game / bare window" + times, game.startUpMilliseconds,
        bare.startUpMilliseconds, 1, {});
    compare(
        "peak memory (MiB): game / peer" + times, game.peakMebibytes, peer.peakMebibytes, 2, MemoryTarget);
    compare("peak memory (MiB): game / bare window" + times, game.peakMebibytes, bare.peakMebibytes, 2, {});
    return 0;
}
