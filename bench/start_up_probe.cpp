// Start-up time and peak memory of the game beside a bare window with one label. Each run starts
// the program afresh and times it from just before the process is made to the first whole frame
// of its window on the X server; the program is then left idle for a moment, ended, and its peak
// resident memory taken. The two programs take turns, run by run; after one unmeasured run each,
// the medians are compared.
//
//   start_up_probe RUNS GAME REFERENCE
#include "child_process.h"
#include "first_frame.h"
#include "statistics.h"
#include "table_row.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr double TargetRatio = 1.1;
constexpr double FrameTimeout = 20.0; // s
constexpr double IdleAfterFrame = 0.5; // s, the same for both, before the peak memory is read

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

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::cerr << "usage: start_up_probe RUNS GAME REFERENCE\n";
        return 2;
    }
    const int runs = std::stoi(argv[1]);
    const std::string game = argv[2];
    const std::string reference = argv[3];

    // The first run of each warms the file cache and the X server's font and glyph caches.
    if (!measureOnce(game, nullptr) || !measureOnce(reference, nullptr))
        return 1;
    Measurements gameRuns;
    Measurements referenceRuns;
    for (int run = 0; run < runs; ++run) {
        if (!measureOnce(game, &gameRuns) || !measureOnce(reference, &referenceRuns))
            return 1;
    }

    const std::string times = " (median of " + std::to_string(runs) + ")";
    const double gameStart = median(gameRuns.startUpMilliseconds);
    const double referenceStart = median(referenceRuns.startUpMilliseconds);
    const double startRatio = gameStart / referenceStart;
    printRow({"start-up to first frame (ms)" + times, fixed(gameStart, 1), fixed(referenceStart, 1),
        ratioText(startRatio), "<= " + ratioText(TargetRatio), startRatio <= TargetRatio});
    const double gamePeak = median(gameRuns.peakMebibytes);
    const double referencePeak = median(referenceRuns.peakMebibytes);
    const double peakRatio = gamePeak / referencePeak;
    printRow({"peak memory (MiB)" + times, fixed(gamePeak, 1), fixed(referencePeak, 1), ratioText(peakRatio),
        "<= " + ratioText(TargetRatio), peakRatio <= TargetRatio});
    return 0;
}
