// The verdict column of the table. A figure measured over noisy runs is judged by its 95 %
// interval, not by its point value, so that a verdict stands until the machine changes:
//
//   met        the whole interval lies within the target
//   NOT met    the whole interval lies outside it
//   undecided  the interval straddles the target: more runs, or a quieter machine, would tell
#pragma once

#include "statistics.h"

#include <string>

enum class Verdict { met, notMet, undecided };

// Against a target "at most limit".
Verdict judgeAtMost(Interval interval, double limit);

// For a figure that is counted rather than sampled (ticks, wake-ups): met or not.
Verdict judgeExact(bool met);

// "met", "NOT met", "undecided".
std::string verdictText(Verdict verdict);

// The timer's jitter follows the machine's load more than anything the game does. It is judged
// only when the one-minute load average stayed below this, before and after the measurement.
inline constexpr double QuietLoad = 0.5;

// The verdict's text when both loads were below QuietLoad; otherwise the loads, and no verdict.
std::string verdictWhenQuiet(Verdict verdict, double loadBefore, double loadAfter);

// A number with a fixed count of decimals, as the tables show it.
std::string fixed(double value, int decimals);
