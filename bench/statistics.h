// Order statistics of a handful of measurements, and how far a figure taken from them can be
// trusted: a 95 % bootstrap interval.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// The middle value; the mean of the two middle values for an even count. 0 for no values.
double median(std::vector<double> values);

// The nearest-rank percentile (0 < p <= 100): the smallest value with at least p % of the values
// at or below it. 0 for no values.
double percentile(std::vector<double> values, double p);

double mean(const std::vector<double> &values);

// A figure drawn from some runs: median, mean, a percentile.
using Statistic = std::function<double(const std::vector<double> &)>;

// The range in which the true figure lies with the interval's confidence.
struct Interval {
    double low = 0;
    double high = 0;
};

// The interval widened to `decimals` places: its low end rounded down, its high end up. What the
// table prints then holds the whole computed interval.
Interval roundedOutward(Interval interval, int decimals);

// How many times the runs are drawn again; the same runs always give the same interval.
inline constexpr int BootstrapResamples = 10000;

// The percentile bootstrap: the runs are drawn again with replacement, the figure computed from
// every such draw, and the middle 95 % of those figures returned. Each throws
// std::invalid_argument for no runs.

// Of one statistic of one set of runs.
Interval bootstrapInterval(const std::vector<double> &runs, const Statistic &statistic);

// Of statistic(game) / statistic(reference), where both were measured turn about, run i of each in
// the same round: a draw takes whole rounds, so what the machine did during a round moves both
// sides alike. Throws std::invalid_argument when the counts differ.
Interval pairedRatioInterval(
    const std::vector<double> &game, const std::vector<double> &reference, const Statistic &statistic);
