/*
 * Summarises benchmark measurements and estimates, by resampling, how far each summary could vary.
 * Both interval functions hand a figure-computing callback to resample, which draws index lists,
 * collects one figure per draw and passes them to middleOf, where percentile cuts both tails.
 * Callers' vectors stay unchanged, since the sorting functions work on their own copies.
 */
#include "statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>
#include <stdexcept>

namespace
{

constexpr double Confidence = 0.95;
constexpr std::uint64_t Seed = 20240612;

// The middle Confidence share of the figures of all draws.
Interval middleOf(std::vector<double> figures)
{
    // Half of what lies outside Confidence goes to each end: 0.95 leads to percentiles of about
    // 2.5 and 97.5.
    const double tail = (1.0 - Confidence) / 2.0 * 100.0;
    // Braces evaluate left to right, so the first call copies figures before the second moves it
    // away.
    return {percentile(figures, tail), percentile(std::move(figures), 100.0 - tail)};
}

// Draws `count` indices below `count` with replacement, `BootstrapResamples` times, and hands
// each draw to `figureOf`.
template<typename FigureOf> Interval resample(std::size_t count, FigureOf figureOf)
{
    // Must come before count - 1, which would wrap round to a huge index for zero.
    if (count == 0)
        throw std::invalid_argument("a bootstrap interval needs at least one run");
    std::mt19937_64 random(Seed);
    std::uniform_int_distribution<std::size_t> pick(0, count - 1);
    std::vector<std::size_t> draw(count);
    std::vector<double> figures;
    figures.reserve(BootstrapResamples);
    for (int i = 0; i < BootstrapResamples; ++i) {
        for (std::size_t &index : draw)
            index = pick(random);
        figures.push_back(figureOf(draw));
    }
    return middleOf(std::move(figures));
}

std::vector<double> picked(const std::vector<double> &runs, const std::vector<std::size_t> &draw)
{
    std::vector<double> values;
    values.reserve(draw.size());
    for (const std::size_t index : draw)
        values.push_back(runs[index]);
    return values;
}

} // namespace

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1)
        return values[middle];
    return (values[middle - 1] + values[middle]) / 2.0;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    // For five values and p = 50, ceil(2.5) makes rank 3, the third smallest; the clamp keeps the
    // index in range even for p = 0.
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

double mean(const std::vector<double> &values)
{
    if (values.empty())
        return 0.0;
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

Interval roundedOutward(Interval interval, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // A value already on a step (0.29 is 28.999999999999996 hundredths) stays where it is.
    constexpr double slack = 1e-9;
    // With two decimals, 0.987 to 1.052 becomes 98.7 to 105.2 hundredths, then 0.98 to 1.06.
    return {
        std::floor(interval.low * scale + slack) / scale, std::ceil(interval.high * scale - slack) / scale};
}

Interval bootstrapInterval(const std::vector<double> &runs, const Statistic &statistic)
{
    return resample(
        runs.size(), [&](const std::vector<std::size_t> &draw) { return statistic(picked(runs, draw)); });
}

Interval pairedRatioInterval(
    const std::vector<double> &game, const std::vector<double> &reference, const Statistic &statistic)
{
    if (game.size() != reference.size())
        throw std::invalid_argument("paired runs need as many reference runs as game runs");
    return resample(game.size(), [&](const std::vector<std::size_t> &draw) {
        // One draw indexes both vectors, which keeps rounds paired and is why their sizes must
        // match.
        return statistic(picked(game, draw)) / statistic(picked(reference, draw));
    });
}
