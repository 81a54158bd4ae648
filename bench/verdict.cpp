#include "verdict.h"

#include <charconv>
#include <iterator>

Verdict judgeAtMost(Interval interval, double limit)
{
    if (interval.high <= limit)
        return Verdict::met;
    if (interval.low > limit)
        return Verdict::notMet;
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

std::string verdictWhenQuiet(Verdict verdict, double loadBefore, double loadAfter)
{
    const bool quiet = loadBefore >= 0 && loadBefore < QuietLoad && loadAfter >= 0 && loadAfter < QuietLoad;
    if (quiet)
        return verdictText(verdict);
    return "not judged: load " + fixed(loadBefore, 2) + " / " + fixed(loadAfter, 2) + " (needs < "
        + fixed(QuietLoad, 1) + ")";
}

// With a point whatever the locale: the probe is a Qt program, and Qt puts it into the user's.
std::string fixed(double value, int decimals)
{
    char text[64];
    const auto written
        = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed, decimals);
    return std::string(text, written.ptr);
}
