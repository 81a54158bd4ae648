// Prints the page's benchmark table from the figures bench/web/bench.mjs wrote: each figure of the
// page beside its plain peer, ratios with 95 % bootstrap intervals, and verdicts as bench/run gives
// them.
//
//   web_table FIGURES
#include "statistics.h"
#include "verdict.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using Figures = std::map<std::string, std::vector<double>>;

Figures readFigures(const char *path)
{
    Figures figures;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string name;
        words >> name;
        double value = 0;
        while (words >> value)
            figures[name].push_back(value);
    }
    return figures;
}

void row(const std::string &figure, const std::string &game, const std::string &peer,
    const std::string &ratio, const std::string &target, const std::string &verdict)
{
    std::printf("| %-58s | %-8s | %-8s | %-21s | %-12s | %-42s |\n", figure.c_str(), game.c_str(),
        peer.c_str(), ratio.c_str(), target.c_str(), verdict.c_str());
}

// A ratio of game to peer over runs taken in rounds, judged against "at most limit" by the interval
// as printed.
void ratioRow(const std::string &figure, const std::vector<double> &game, const std::vector<double> &peer,
    const Statistic &statistic, int decimals, double limit)
{
    const double ratio = statistic(game) / statistic(peer);
    const Interval interval = roundedOutward(pairedRatioInterval(game, peer, statistic), 2);
    row(figure, fixed(statistic(game), decimals), fixed(statistic(peer), decimals),
        fixed(ratio, 2) + "x [" + fixed(interval.low, 2) + ", " + fixed(interval.high, 2) + "]",
        "<= " + fixed(limit, 2) + "x", verdictText(judgeAtMost(interval, limit)));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: web_table FIGURES\n";
        return 2;
    }
    Figures figures = readFigures(argv[1]);
    const double loadBefore = figures["load"].at(0), loadAfter = figures["load"].at(1);

    row("figure", "page", "peer", "ratio (95 % interval)", "target", "verdict");
    row(std::string(58, '-'), std::string(8, '-'), std::string(8, '-'), std::string(21, '-'),
        std::string(12, '-'), std::string(42, '-'));
    constexpr double Kilobyte = 1000;
    const auto weightRow = [&](const std::string &figure, const std::vector<double> &bytes, double limit) {
        const double game = bytes.at(0) / Kilobyte;
        row(figure, fixed(game, 1), fixed(bytes.at(1) / Kilobyte, 1), "-", "<= " + fixed(limit, 0),
            verdictText(judgeExact(game <= limit)));
    };
    weightRow("page weight, html + css + js + wasm, raw (kB)", figures["weight.raw"], 90);
    weightRow("page weight, html + css + js + wasm, gzip -9 (kB)", figures["weight.gzip"], 32);
    const Statistic middle = [](const std::vector<double> &v) { return median(v); };
    const Statistic average = [](const std::vector<double> &v) { return mean(v); };
    ratioRow("navigation to first complete picture (ms), medians", figures["first_picture.game"],
        figures["first_picture.peer"], middle, 1, 1.25);
    for (const std::string kind : {"game", "peer"}) {
        // Ticks in 10 s of ticking: the time between two rounds, while no timer runs, is left out.
        const double ticks = 10000 / mean(figures["period." + kind]);
        const bool page = kind == "game";
        row(std::string("ticks in 10 s of play, ") + (page ? "page" : "peer") + " (10 s / mean period)",
            page ? fixed(ticks, 1) : "-", page ? "-" : fixed(ticks, 1), "-", "250 +- 2",
            verdictWhenQuiet(judgeExact(std::abs(ticks - 250) <= 2), loadBefore, loadAfter));
    }
    ratioRow("tick cost in the page (us), means of rounds", figures["tick_cost.game"],
        figures["tick_cost.peer"], average, 1, 1.00);
    ratioRow("renderer CPU in play (% of a core while ticking)", figures["cpu.game"], figures["cpu.peer"],
        average, 2, 1.00);
    std::printf("\nload average %.2f before play, %.2f after\n", loadBefore, loadAfter);
    return 0;
}
