// One line of the table that bench/run prints: figure, game, reference, ratio, target, verdict.
// Each program prints its rows on standard output as they stand in the table, a Markdown row
// padded to the columns of the heading that bench/run prints above them.
#pragma once

#include "statistics.h"

#include <optional>
#include <string>

struct TableRow {
    std::string figure;
    std::string game;
    std::string reference;
    std::string ratio;
    std::string target;
    std::string verdict; // "-" for a figure shown without a target
};

// Padded to the widths of the heading that bench/run prints.
void printRow(const TableRow &row);

// A number with a fixed count of decimals, as the table shows it.
std::string fixed(double value, int decimals);

// "1.23x", the way ratios read in the table.
std::string ratioText(double ratio);

// "[0.98, 1.06]": a 95 % interval beside its figure.
std::string intervalText(Interval interval, int decimals);

// "1.02x [0.98, 1.06]": a ratio with its 95 % interval.
std::string ratioText(double ratio, Interval interval);

// A row setting the game beside a reference by their ratio. The ratio's interval is shown rounded
// outward to two places, and the verdict against a target "at most limit" is read from the interval
// as shown, so that a row never claims more than it prints. Without a limit, target and verdict
// are "-".
TableRow ratioRow(const std::string &figure, const std::string &game, const std::string &reference,
    double ratio, Interval interval, std::optional<double> limit);
