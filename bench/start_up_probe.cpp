// Start-up time and peak memory of the game beside the peer window and a bare window with one
// label. Each run starts the program afresh and times it from just before the process is made to
// the first whole frame of its window on the X server; the program is then left idle for a
// moment, ended, and its peak resident memory taken. The programs take turns: round after round,
// each runs once, and the order turns by one from round to round, so that no program always
// follows the same one. After one unmeasured run each, the medians are compared, each ratio with
// its 95 % interval over the rounds.
//
//   start_up_probe RUNS GAME PEER BARE_WINDOW
#include "child_process.h"
#include "first_frame.h"
#include "statistics.h"
#include "table_row.h"

#include <array>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr double StartUpTarget = 1.0; // at or below the peer
constexpr double MemoryTarget = 1.05;
constexpr double FrameTimeout = 20.0; // s
constexpr double IdleAfterFrame = 0.5; // s, the same for all, before the peak memory is read

struct Measurements {
    std::vector<double> startUpMilliseconds;
    std::vector<double> peakMebibytes;
};

bool measureOnce(const std::string &program, Measurements *into)
{
    FirstFrameWatcher watcher;
    const double startedAt = monotonicSeconds();
    ChildProcess child({program}, false);
    const std::optional<double> frameAt = watcher.waitForFirstFrame(FrameTimeout);
    if (!frameAt) {
        std::cerr << "start_up_probe: no frame from " << program << '\n';
        return false;
    }
    sleepSeconds(IdleAfterFrame);
    const long peakKibibytes = child.terminate();
    if (into) {
        into->startUpMilliseconds.push_back((*frameAt - startedAt) * 1000.0);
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
    if (argc != 5) {
        std::cerr << "usage: start_up_probe RUNS GAME PEER BARE_WINDOW\n";
        return 2;
    }
    const int runs = std::stoi(argv[1]);
    const std::array<std::string, 3> programs = {argv[2], argv[3], argv[4]};
    std::array<Measurements, 3> measured;

    // The first run of each warms the file cache and the X server's font and glyph caches.
    for (const std::string &program : programs) {
        if (!measureOnce(program, nullptr))
            return 1;
    }
    for (int run = 0; run < runs; ++run) {
        for (std::size_t turn = 0; turn < programs.size(); ++turn) {
            const std::size_t which = (static_cast<std::size_t>(run) + turn) % programs.size();
            if (!measureOnce(programs[which], &measured[which]))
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
