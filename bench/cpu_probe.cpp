// The game's CPU use. In play: the tick_rate harness (the real window and timer, a round running),
// the peer window and a bare window repainting a picture of the playfield's size every tick period
// take turns, each alone on the X server: round after round, each plays once for a fixed time, and
// the order turns by one from round to round. The CPU time of all threads of the program is read
// over its time of play (for the harness from the press to the end of play, for the references
// from a moment after their first frame), and the mean shares are compared, each ratio with its
// 95 % interval over the rounds. Waiting: the game itself and a bare window with one label stand
// idle side by side, and their CPU time and context switches are read over a stretch in which
// nothing happens.
//
//   cpu_probe TICK_RATE PEER PICTURE_WINDOW GAME BARE_WINDOW
//             [--rounds N] [--play-seconds N] [--idle-seconds N]
#include "child_process.h"
#include "first_frame.h"
#include "statistics.h"
#include "table_row.h"
#include "task_activity.h"
#include "verdict.h"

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

constexpr double PeerTarget = 0.9; // a tenth below the peer
constexpr double PictureTarget = 1.3;
constexpr int FrameTimeout = 20000; // ms
constexpr int SettleAfterFrame = 300; // ms; the harness waits as long before its press
constexpr int SettleBeforeIdle = 1000; // ms before an idle stretch is measured

// Share of one CPU in per cent, from two readings taken over `wall`.
double cpuShare(const TaskActivity &start, const TaskActivity &end, const QElapsedTimer &wall)
{
    return static_cast<double>(end.cpuNanoseconds - start.cpuNanoseconds) * 100.0
        / static_cast<double>(wall.nsecsElapsed());
}

// A reference window, its standard output let go so that only the probe's rows reach bench/run.
void startQuietly(ChildProcess &child, const QString &program)
{
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.start({program});
}

// The harness plays a round for `seconds`; its share from the press to the end of play.
std::optional<double> playGame(const QString &harness, int seconds)
{
    ChildProcess game;
    game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    game.start({harness, QStringLiteral("--seconds"), QString::number(seconds), QStringLiteral("--talk")});
    TaskActivity start;
    QElapsedTimer wall;
    for (;;) {
        if (!game.canReadLine() && !game.waitForReadyRead(-1)) {
            std::cerr << "cpu_probe: " << harness.toStdString() << " ended early\n";
            return std::nullopt;
        }
        if (!game.canReadLine())
            continue;
        const QByteArray line = game.readLine().trimmed();
        if (line == "pressed") {
            wall.start();
            start = taskActivity(game.processId());
        } else if (line == "stopped") {
            break;
        }
    }
    const TaskActivity end = taskActivity(game.processId());
    const double share = cpuShare(start, end, wall);
    // Its tick rate rows come from bench/run's own timer run; these are read and let go.
    game.closeWriteChannel();
    game.waitForFinished(-1);
    if (game.exitStatus() != QProcess::NormalExit || game.exitCode() != 0 || !wall.isValid())
        return std::nullopt;
    return share;
}

// A reference window runs for `seconds` from a moment after its first frame.
std::optional<double> playReference(const QString &program, int seconds)
{
    FirstFrameWatcher watcher;
    ChildProcess reference;
    startQuietly(reference, program);
    if (!watcher.waitForFirstFrame(FrameTimeout)) {
        std::cerr << "cpu_probe: no frame from " << program.toStdString() << '\n';
        return std::nullopt;
    }
    QThread::msleep(SettleAfterFrame);
    QElapsedTimer wall;
    wall.start();
    const TaskActivity start = taskActivity(reference.processId());
    QThread::sleep(seconds);
    const TaskActivity end = taskActivity(reference.processId());
    return cpuShare(start, end, wall);
}

void compare(const std::string &figure, const std::vector<double> &game, const std::vector<double> &reference,
    double target)
{
    printRow(ratioRow(figure, fixed(mean(game), 2), fixed(mean(reference), 2), mean(game) / mean(reference),
        pairedRatioInterval(game, reference, mean), target));
}

bool play(const QString &harness, const QString &peer, const QString &picture, int rounds, int seconds)
{
    std::array<std::vector<double>, 3> shares; // game, peer, picture window
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t turn = 0; turn < shares.size(); ++turn) {
            const std::size_t which = (static_cast<std::size_t>(round) + turn) % shares.size();
            const std::optional<double> share = which == 0 ? playGame(harness, seconds)
                : which == 1                               ? playReference(peer, seconds)
                                                           : playReference(picture, seconds);
            if (!share)
                return false;
            shares[which].push_back(*share);
        }
    }
    const std::string periods
        = " (means of " + std::to_string(rounds) + " x " + std::to_string(seconds) + " s)";
    compare("CPU in play (% of a core): game / peer" + periods, shares[0], shares[1], PeerTarget);
    compare("CPU in play (% of a core): game / picture-only window" + periods, shares[0], shares[2],
        PictureTarget);
    return true;
}

bool wait(const QString &gameProgram, const QString &reference, int seconds)
{
    FirstFrameWatcher watcher;
    ChildProcess game;
    startQuietly(game, gameProgram);
    const bool gameShown = watcher.waitForFirstFrame(FrameTimeout);
    ChildProcess bare;
    startQuietly(bare, reference);
    if (!gameShown || !watcher.waitForFirstFrame(FrameTimeout)) {
        std::cerr << "cpu_probe: no frame while waiting\n";
        return false;
    }
    QThread::msleep(SettleBeforeIdle);
    const TaskActivity gameStart = taskActivity(game.processId());
    const TaskActivity bareStart = taskActivity(bare.processId());
    QThread::sleep(seconds);
    const TaskActivity gameEnd = taskActivity(game.processId());
    const TaskActivity bareEnd = taskActivity(bare.processId());

    const std::string stretch = " in " + std::to_string(seconds) + " s before the first press";
    const double gameCpu = static_cast<double>(gameEnd.cpuNanoseconds - gameStart.cpuNanoseconds) / 1e6;
    const double bareCpu = static_cast<double>(bareEnd.cpuNanoseconds - bareStart.cpuNanoseconds) / 1e6;
    printRow({"CPU" + stretch + " (ms)", fixed(gameCpu, 3), fixed(bareCpu, 3), "-", "0",
        verdictText(judgeExact(gameCpu == 0.0))});
    const std::uint64_t gameWakeUps = gameEnd.contextSwitches - gameStart.contextSwitches;
    const std::uint64_t bareWakeUps = bareEnd.contextSwitches - bareStart.contextSwitches;
    printRow({"wake-ups" + stretch, std::to_string(gameWakeUps), std::to_string(bareWakeUps), "-", "0",
        verdictText(judgeExact(gameWakeUps == 0))});
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(
        QStringLiteral("TICK_RATE"), QStringLiteral("the game's window playing a round"));
    parser.addPositionalArgument(QStringLiteral("PEER"), QStringLiteral("the peer window"));
    parser.addPositionalArgument(QStringLiteral("PICTURE_WINDOW"), QStringLiteral("the picture-only window"));
    parser.addPositionalArgument(QStringLiteral("GAME"), QStringLiteral("the game"));
    parser.addPositionalArgument(
        QStringLiteral("BARE_WINDOW"), QStringLiteral("a bare window with one label"));
    const QCommandLineOption rounds(QStringLiteral("rounds"), QStringLiteral("play periods of each"),
        QStringLiteral("N"), QStringLiteral("10"));
    const QCommandLineOption playSeconds(QStringLiteral("play-seconds"),
        QStringLiteral("length of a play period"), QStringLiteral("N"), QStringLiteral("4"));
    const QCommandLineOption idleSeconds(QStringLiteral("idle-seconds"),
        QStringLiteral("the stretch before the first press"), QStringLiteral("N"), QStringLiteral("10"));
    parser.addOptions({rounds, playSeconds, idleSeconds});
    parser.process(application);
    const QStringList programs = parser.positionalArguments();
    if (programs.size() != 5)
        parser.showHelp(2);

    if (!play(programs[0], programs[1], programs[2], parser.value(rounds).toInt(),
            parser.value(playSeconds).toInt()))
        return 1;
    return wait(programs[3], programs[4], parser.value(idleSeconds).toInt()) ? 0 : 1;
}
