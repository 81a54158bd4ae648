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
#include "verdict.h"

#include <array>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr double PeerTarget = 1.0; // at or below the peer
constexpr double PictureTarget = 1.3;
constexpr double FrameTimeout = 20.0; // s
constexpr double SettleAfterFrame = 0.3; // s; the harness waits as long before its press
constexpr double SettleBeforeIdle = 1.0; // s before an idle stretch is measured

// Share of one CPU in per cent, from two readings `wall` seconds apart.
double cpuShare(const TaskActivity &start, const TaskActivity &end, double wall)
{
    return static_cast<double>(end.cpuNanoseconds - start.cpuNanoseconds) / 1e7 / wall;
}

// The harness plays a round for `seconds`; its share from the press to the end of play.
std::optional<double> playGame(const std::string &harness, int seconds)
{
    ChildProcess game({harness, "--seconds", std::to_string(seconds), "--talk"}, true);
    TaskActivity start;
    double startedAt = 0;
    for (;;) {
        const std::optional<std::string> line = game.readLine();
        if (!line) {
            std::cerr << "cpu_probe: " << harness << " ended early\n";
            return std::nullopt;
        }
        if (*line == "pressed") {
            startedAt = monotonicSeconds();
            start = taskActivity(game.pid());
        } else if (*line == "stopped") {
            break;
        }
    }
    const TaskActivity end = taskActivity(game.pid());
    const double wall = monotonicSeconds() - startedAt;
    // Its tick rate rows come from bench/run's own timer run; these are read and let go.
    game.closeInput();
    while (game.readLine()) { }
    game.wait();
    if (!game.exitedCleanly() || startedAt == 0)
        return std::nullopt;
    return cpuShare(start, end, wall);
}

// A reference window runs for `seconds` from a moment after its first frame.
std::optional<double> playReference(const std::string &program, int seconds)
{
    FirstFrameWatcher watcher;
    ChildProcess reference({program}, false);
    if (!watcher.waitForFirstFrame(FrameTimeout)) {
        std::cerr << "cpu_probe: no frame from " << program << '\n';
        return std::nullopt;
    }
    sleepSeconds(SettleAfterFrame);
    const double startedAt = monotonicSeconds();
    const TaskActivity start = taskActivity(reference.pid());
    sleepSeconds(seconds);
    const TaskActivity end = taskActivity(reference.pid());
    const double wall = monotonicSeconds() - startedAt;
    reference.terminate();
    return cpuShare(start, end, wall);
}

void compare(const std::string &figure, const std::vector<double> &game, const std::vector<double> &reference,
    double target)
{
    printRow(ratioRow(figure, fixed(mean(game), 2), fixed(mean(reference), 2), mean(game) / mean(reference),
        pairedRatioInterval(game, reference, mean), target));
}

bool play(
    const std::string &harness, const std::string &peer, const std::string &picture, int rounds, int seconds)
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

bool wait(const std::string &gameProgram, const std::string &reference, int seconds)
{
    FirstFrameWatcher watcher;
    ChildProcess game({gameProgram}, false);
    const bool gameShown = watcher.waitForFirstFrame(FrameTimeout).has_value();
    ChildProcess bare({reference}, false);
    if (!gameShown || !watcher.waitForFirstFrame(FrameTimeout)) {
        std::cerr << "cpu_probe: no frame while waiting\n";
        return false;
    }
    sleepSeconds(SettleBeforeIdle);
    const TaskActivity gameStart = taskActivity(game.pid());
    const TaskActivity bareStart = taskActivity(bare.pid());
    sleepSeconds(seconds);
    const TaskActivity gameEnd = taskActivity(game.pid());
    const TaskActivity bareEnd = taskActivity(bare.pid());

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
    if (argc < 6) {
        std::cerr << "usage: cpu_probe TICK_RATE PEER PICTURE_WINDOW GAME BARE_WINDOW [--rounds N] "
                     "[--play-seconds N] [--idle-seconds N]\n";
        return 2;
    }
    int rounds = 10;
    int playSeconds = 4;
    int idleSeconds = 10;
    for (int i = 6; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::stoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--play-seconds") == 0)
            playSeconds = std::stoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--idle-seconds") == 0)
            idleSeconds = std::stoi(argv[i + 1]);
    }
    if (!play(argv[1], argv[2], argv[3], rounds, playSeconds))
        return 1;
    return wait(argv[4], argv[5], idleSeconds) ? 0 : 1;
}
