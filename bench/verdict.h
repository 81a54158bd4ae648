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

// For a figure that is counted rather than sampled (the page's weight): met or not.
Verdict judgeExact(bool met);

// "met", "NOT met", "undecided".
std::string verdictText(Verdict verdict);
