// Prints the page's benchmark table from the figures bench/web/bench.mjs wrote ("name value ..."
// lines): each figure of the page beside its plain peer, with ratios, intervals and verdicts as
// bench/run gives them.
//
//   web_table FIGURES
#include "table.h"
#include "verdict.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: web_table FIGURES\n";
        return 2;
    }
    // A name with no line in the file is looked up below through operator[], which yields an empty
    // list rather than an error.
    std::map<std::string, std::vector<double>> figures;
    std::ifstream file(argv[1]);
    for (std::string line, name; std::getline(file, line);) {
        std::istringstream words(line);
        words >> name;
        // Reading stops at the first word that is not a number; a name on several lines gathers
        // the values of all of them in file order.
        for (double value = 0; words >> value;)
            figures[name].push_back(value);
    }

    printRow("figure", "page", "peer", "ratio (95 % interval)", "target", "verdict");
    printRow(std::string(74, '-'), std::string(20, '-'), std::string(9, '-'), std::string(21, '-'),
        std::string(13, '-'), std::string(9, '-'));
    // bytes holds the page's weight first and the peer's second; at() throws when either is
    // absent. The verdict uses the unrounded weight: 90040 bytes is 90.04 kB and misses a limit of
    // 90, though the row shows one decimal.
    const auto weightRow = [&](const std::string &figure, const std::vector<double> &bytes, double limit) {
        const double kilobytes = bytes.at(0) / 1000;
        printRow(figure, fixed(kilobytes, 1), fixed(bytes.at(1) / 1000, 1), "-", "<= " + fixed(limit, 0),
            verdictText(judgeExact(kilobytes <= limit)));
    };
    weightRow("page weight, html + css + js + wasm, raw (kB)", figures["weight.raw"], 90);
    weightRow("page weight, html + css + js + wasm, gzip -9 (kB)", figures["weight.gzip"], 32);
    const Statistic middle = [](const std::vector<double> &v) { return median(v); };
    const Statistic average = [](const std::vector<double> &v) { return mean(v); };
    ratioRow("navigation to first complete picture (ms), medians", figures["first_picture.game"],
        figures["first_picture.peer"], middle, 1, 1.25);
    ratioRow("tick cost in the page (us), means of rounds", figures["tick_cost.game"],
        figures["tick_cost.peer"], average, 1, 1.00);
    ratioRow("renderer CPU in play (% of a core while ticking)", figures["cpu.game"], figures["cpu.peer"],
        average, 2, 1.00);
    // The load line carries two values, before play and then after; at() throws if there are
    // fewer.
    std::printf(
        "\nload average %.2f before play, %.2f after\n", figures["load"].at(0), figures["load"].at(1));
    return 0;
}
