// The game's CPU use. In play: the tick_rate harness (the real window and timer, a round running)
// and a bare window repainting a picture of the playfield's size every tick period run side by
// side, and the CPU time of all their threads is read from the press to the end of play. Waiting:
// the game itself and a bare window with one label stand idle side by side, and their CPU time and
// context switches are read over a stretch in which nothing happens.
//
//   cpu_probe TICK_RATE REPAINT_WINDOW GAME BARE_WINDOW [--play-seconds N] [--idle-seconds N]
//
// The harness's own rows (the tick rate of the same play) are passed on.
#include "child_process.h"
#include "first_frame.h"
#include "table_row.h"

#include <cstring>
#include <iostream>
#include <optional>
#include <string>

namespace
{

constexpr double TargetRatio = 1.1;
constexpr double FrameTimeout = 20.0; // s
constexpr double SettleAfterFrame = 1.0; // s before an idle stretch is measured

bool play(const std::string &harness, const std::string &reference, int seconds)
{
    FirstFrameWatcher watcher;
    ChildProcess repaint({reference}, false);
    if (!watcher.waitForFirstFrame(FrameTimeout)) {
        std::cerr << "cpu_probe: no frame from " << reference << '\n';
        return false;
    }
    ChildProcess game({harness, "--seconds", std::to_string(seconds), "--talk"}, true);
    TaskActivity gameStart;
    TaskActivity referenceStart;
    double startedAt = 0;
    for (;;) {
        const std::optional<std::string> line = game.readLine();
        if (!line) {
            std::cerr << "cpu_probe: " << harness << " ended early\n";
            return false;
        }
        if (*line == "pressed") {
            startedAt = monotonicSeconds();
            gameStart = taskActivity(game.pid());
            referenceStart = taskActivity(repaint.pid());
        } else if (*line == "stopped") {
            break;
        }
    }
    const TaskActivity gameEnd = taskActivity(game.pid());
    const TaskActivity referenceEnd = taskActivity(repaint.pid());
    const double wall = monotonicSeconds() - startedAt;
    game.closeInput();
    while (const std::optional<std::string> line = game.readLine())
        std::cout << *line << std::endl;
    game.wait();
    repaint.terminate();
    if (!game.exitedCleanly())
        return false;

    // Share of one CPU, in per cent.
    const double gameShare
        = static_cast<double>(gameEnd.cpuNanoseconds - gameStart.cpuNanoseconds) / 1e7 / wall;
    const double referenceShare
        = static_cast<double>(referenceEnd.cpuNanoseconds - referenceStart.cpuNanoseconds) / 1e7 / wall;
    const double ratio = gameShare / referenceShare;
    printRow({"CPU in " + std::to_string(seconds) + " s of play (% of a core)", fixed(gameShare, 2),
        fixed(referenceShare, 2), ratioText(ratio), "<= " + ratioText(TargetRatio), ratio <= TargetRatio});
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
    sleepSeconds(SettleAfterFrame);
    const TaskActivity gameStart = taskActivity(game.pid());
    const TaskActivity bareStart = taskActivity(bare.pid());
    sleepSeconds(seconds);
    const TaskActivity gameEnd = taskActivity(game.pid());
    const TaskActivity bareEnd = taskActivity(bare.pid());

    const std::string stretch = " in " + std::to_string(seconds) + " s before the first press";
    const double gameCpu = static_cast<double>(gameEnd.cpuNanoseconds - gameStart.cpuNanoseconds) / 1e6;
    const double bareCpu = static_cast<double>(bareEnd.cpuNanoseconds - bareStart.cpuNanoseconds) / 1e6;
    printRow({"CPU" + stretch + " (ms)", fixed(gameCpu, 3), fixed(bareCpu, 3), "-", "0", gameCpu == 0.0});
    const std::uint64_t gameWakeUps = gameEnd.contextSwitches - gameStart.contextSwitches;
    const std::uint64_t bareWakeUps = bareEnd.contextSwitches - bareStart.contextSwitches;
    printRow({"wake-ups" + stretch, std::to_string(gameWakeUps), std::to_string(bareWakeUps), "-", "0",
        gameWakeUps == 0});
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 5) {
        std::cerr << "usage: cpu_probe TICK_RATE REPAINT_WINDOW GAME BARE_WINDOW [--play-seconds N] "
                     "[--idle-seconds N]\n";
        return 2;
    }
    int playSeconds = 20;
    int idleSeconds = 10;
    for (int i = 5; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--play-seconds") == 0)
            playSeconds = std::stoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--idle-seconds") == 0)
            idleSeconds = std::stoi(argv[i + 1]);
    }
    if (!play(argv[1], argv[2], playSeconds))
        return 1;
    return wait(argv[3], argv[4], idleSeconds) ? 0 : 1;
}
