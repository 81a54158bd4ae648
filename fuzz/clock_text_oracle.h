// What the clock may show, worked out apart from the game's own formatting: the separators the
// regional settings allow, and the hundredths a clock value may round to.
#pragma once

#include "services.h"

#include <cstdint>
#include <string>
#include <vector>

struct AllowedSeparators {
    std::string decimal;
    std::string grouping; // empty: no grouping character
};

// A setting that is not exactly one character gives "." for the decimal and "," for the grouping;
// an empty grouping setting writes no grouping character.
AllowedSeparators allowedSeparators(const RegionalSeparators &settings);

// Hundredths that a clock of `milliseconds` may show, halves rounded up. Where the stored seconds
// lie a hair off an exact half, both neighbours are allowed; exact binary halves (0.125 s) go up.
std::vector<std::uint64_t> hundredthsForMilliseconds(std::uint32_t milliseconds);

// The same for any clock value from 0 to the largest the counter gives.
std::vector<std::uint64_t> hundredthsForSeconds(double seconds);

// "1.234,57" for 123457 hundredths with "," and ".".
std::string writtenNumber(std::uint64_t hundredths, const AllowedSeparators &separators);

// True when number is one of the written forms of the given hundredths.
bool isOneOf(const std::string &number, const std::vector<std::uint64_t> &hundredths,
    const AllowedSeparators &separators);
