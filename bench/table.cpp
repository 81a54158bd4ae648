#include "table.h"

#include "verdict.h"

#include <charconv>
#include <cstdio>
#include <iterator>

// With a point whatever the locale: the probe is a Qt program, and Qt puts it into the user's.
std::string fixed(double value, int decimals)
{
    char text[64];
    const auto written
        = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed, decimals);
    return std::string(text, written.ptr);
}

void printRow(const std::string &figure, const std::string &game, const std::string &reference,
    const std::string &ratio, const std::string &target, const std::string &verdict)
{
    std::printf("| %-74s | %-20s | %-9s | %-21s | %-13s | %-9s |\n", figure.c_str(), game.c_str(),
        reference.c_str(), ratio.c_str(), target.c_str(), verdict.c_str());
    std::fflush(stdout);
}

// Built piece by piece: GCC 12 warns wrongly (-Wrestrict) on "[" + a temporary.
std::string intervalText(Interval interval)
{
    std::string text = "[";
    text += fixed(interval.low, 2);
    text += ", ";
    text += fixed(interval.high, 2);
    return text += ']';
}

void ratioRow(const std::string &figure, const std::vector<double> &game,
    const std::vector<double> &reference, const Statistic &statistic, int decimals, double limit)
{
    const double g = statistic(game), r = statistic(reference);
    const Interval shown = roundedOutward(pairedRatioInterval(game, reference, statistic), 2);
    printRow(figure, fixed(g, decimals), fixed(r, decimals), fixed(g / r, 2) + "x " + intervalText(shown),
        "<= " + fixed(limit, 2) + "x", verdictText(judgeAtMost(shown, limit)));
}
