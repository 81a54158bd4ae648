#include "table_row.h"

#include "verdict.h"

#include <cstdio>

void printRow(const TableRow &row)
{
    // The widths of bench/run's heading: wide enough for every figure of the table; a longer cell
    // pushes only its own row out.
    std::printf("| %-74s | %-20s | %-9s | %-21s | %-13s | %-9s |\n", row.figure.c_str(), row.game.c_str(),
        row.reference.c_str(), row.ratio.c_str(), row.target.c_str(), row.verdict.c_str());
    std::fflush(stdout);
}

std::string fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string ratioText(double ratio)
{
    return fixed(ratio, 2) + "x";
}

std::string intervalText(Interval interval, int decimals)
{
    // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) on "[" + a temporary string.
    std::string text = "[";
    text += fixed(interval.low, decimals);
    text += ", ";
    text += fixed(interval.high, decimals);
    text += ']';
    return text;
}

std::string ratioText(double ratio, Interval interval)
{
    return ratioText(ratio) + " " + intervalText(interval, 2);
}

TableRow ratioRow(const std::string &figure, const std::string &game, const std::string &reference,
    double ratio, Interval interval, std::optional<double> limit)
{
    const Interval shown = roundedOutward(interval, 2);
    return {figure, game, reference, ratioText(ratio, shown), limit ? "<= " + ratioText(*limit) : "-",
        limit ? verdictText(judgeAtMost(shown, *limit)) : "-"};
}
