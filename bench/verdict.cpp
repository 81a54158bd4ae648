/*
 * Turns a measured interval or a yes-or-no outcome into a verdict and its table text.
 */
#include "verdict.h"

Verdict judgeAtMost(Interval interval, double limit)
{
    if (interval.high <= limit)
        return Verdict::met;
    if (interval.low > limit)
        return Verdict::notMet;
    // Reached when low <= limit < high, as with 1.9 to 2.1 against 2.
    return Verdict::undecided;
}

Verdict judgeExact(bool met)
{
    return met ? Verdict::met : Verdict::notMet;
}

std::string verdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::met:
        return "met";
    case Verdict::notMet:
        return "NOT met";
    case Verdict::undecided:
        break;
    }
    return "undecided";
}
