// The rows of the benchmarks' tables: figure, game, reference, ratio with its interval, target and
// verdict, padded to the widths of bench/run's heading.
#pragma once

#include "statistics.h"

#include <string>

// A number with a fixed count of decimals, as the tables show it.
std::string fixed(double value, int decimals);

void printRow(const std::string &figure, const std::string &game, const std::string &reference,
    const std::string &ratio, const std::string &target, const std::string &verdict);

// "[0.98, 1.06]"
std::string intervalText(Interval interval);

// The game beside its reference by their ratio, paired by rounds. The interval is shown rounded
// outward to two places, and the verdict is read from it as shown, so a row never claims more than
// it prints.
void ratioRow(const std::string &figure, const std::vector<double> &game,
    const std::vector<double> &reference, const Statistic &statistic, int decimals, double limit);
