// The clock under the field: seconds with two decimals, in the user's regional format.
#pragma once

#include "services.h"

#include <string>

// Separators actually written. A setting that is not exactly one character falls back to "." for
// the decimal and "," for the grouping; an empty grouping setting means no grouping at all.
struct NumberSeparators {
    std::string decimal;
    std::string grouping;
};

NumberSeparators effectiveSeparators(const RegionalSeparators &settings);

// "1.234,57" for 1234.567 under German settings: two decimals, halves rounded up. The clock never
// runs backwards, so seconds is never negative.
std::string clockNumber(double seconds, const NumberSeparators &separators);

// clockNumber followed by " Sekunden".
std::string clockText(double seconds, const NumberSeparators &separators);
