// The game's clock as the screen shows it, judged against the time that the test measured: what a
// player with a stopwatch beside the game would see.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

// When something happened, as closely as the test can tell: after `earliest`, before `latest`.
struct Moment {
    std::chrono::steady_clock::time_point earliest, latest;
};

template<typename Action> Moment timed(Action &&action)
{
    Moment moment;
    moment.earliest = std::chrono::steady_clock::now();
    action();
    moment.latest = std::chrono::steady_clock::now();
    return moment;
}

// The hundredths of a second in a text of the clock's shape after `prefix`: one to three digits,
// the decimal character, two digits, " Sekunden" ("Deine Zeit: 1,28 Sekunden" with the prefix
// "Deine Zeit: "). Nothing for any other shape: a text misread from the screen is not a time.
std::optional<int> hundredthsShown(const std::string &text, const std::string &prefix, char decimal);

// Whether a clock reading fits the time from `start` to `end`: it shows no less than passed at the
// least, but for what input and drawing may lag behind (a tenth of a second and one tick), and no
// more than passed at the most, but for `ahead` (the rounding to hundredths, or a lag at the end).
// A misread digit or a wrong decimal place is far outside both.
::testing::AssertionResult fitsTimeBetween(
    int hundredths, const Moment &start, const Moment &end, std::chrono::milliseconds ahead);

// What the clock may show ahead of the time that the test measured: its rounding to hundredths.
inline constexpr std::chrono::milliseconds RoundingAhead {10};
