// What the clock may show, worked out apart from the game's own formatting: the separators the
// regional settings allow, and the hundredths a clock value rounds to.
#pragma once

#include "services.h"

#include <cstdint>
#include <string>

struct AllowedSeparators {
    std::string decimal;
    std::string grouping; // empty: no grouping character
};

// A setting that is not exactly one character gives "." for the decimal and "," for the grouping;
// an empty grouping setting writes no grouping character.
AllowedSeparators allowedSeparators(const RegionalSeparators &settings);

// The hundredths a clock of `seconds` shows, from 0 to the largest the counter gives: the value
// rounded to 18 significant digits, then a third decimal of 5 or more rounds up.
std::uint64_t shownHundredths(double seconds);

// "1.234,57" for 123457 hundredths with "," and ".".
std::string writtenNumber(std::uint64_t hundredths, const AllowedSeparators &separators);
