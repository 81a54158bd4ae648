/*
 * Checks how a time in seconds becomes the text that the player reads: rounded to two decimals,
 * grouped in thousands and written with a region's separators. One table sends milliseconds
 * through clockText under two separator sets, and a single test calls clockNumber alone. A second
 * table passes raw settings through effectiveSeparators before clockNumber formats one fixed time.
 */
#include "clock_text.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>

namespace
{

// The decimal separator comes first, the grouping separator second; swapped, the two sets would
// trade places.
const NumberSeparators german {",", "."};
const NumberSeparators usEnglish {".", ","};

// The clock is always milliseconds / 1000 in double precision; the rows give the milliseconds.
struct ClockRow {
    std::uint32_t milliseconds;
    const char *german;
    const char *usEnglish;
    // GoogleTest finds this by argument-dependent lookup and names a failing row as "1005 ms"
    // instead of dumping its bytes.
    friend void PrintTo(const ClockRow &row, std::ostream *out) { *out << row.milliseconds << " ms"; }
};

class ClockTextTable : public testing::TestWithParam<ClockRow>
{
};

TEST_P(ClockTextTable, showsTwoDecimalsRoundedHalfUpWithRegionalSeparators)
{
    const ClockRow &row = GetParam();
    // The divisor must be a double: 125 / 1000 in integers gives 0, while 125 / 1000.0 gives
    // exactly 0.125.
    const double seconds = row.milliseconds / 1000.0;
    EXPECT_EQ(clockText(seconds, german), row.german);
    EXPECT_EQ(clockText(seconds, usEnglish), row.usEnglish);
}

// 125, 625 and 1125 ms are exact halves of a hundredth in binary, so they prove half up: rounding
// to even would give 0,12, 0,62 and 1,12. 999995 ms rounds from 999.995 to 1000.00, so grouping
// has to follow the rounding. The last row is the largest 32-bit value.
INSTANTIATE_TEST_SUITE_P(Examples, ClockTextTable,
    testing::Values(ClockRow {0, "0,00 Sekunden", "0.00 Sekunden"},
        ClockRow {4, "0,00 Sekunden", "0.00 Sekunden"}, ClockRow {5, "0,01 Sekunden", "0.01 Sekunden"},
        ClockRow {40, "0,04 Sekunden", "0.04 Sekunden"}, ClockRow {125, "0,13 Sekunden", "0.13 Sekunden"},
        ClockRow {625, "0,63 Sekunden", "0.63 Sekunden"}, ClockRow {1125, "1,13 Sekunden", "1.13 Sekunden"},
        // The stored 1.005 lies just below it, the stored 12.345 just above.
        ClockRow {1005, "1,00 Sekunden", "1.00 Sekunden"},
        ClockRow {12345, "12,35 Sekunden", "12.35 Sekunden"},
        // Just below a half, where the 18 significant digits decide: the stored 1000.005 and
        // 1000000.245 round up to the half at the 18th digit, the stored 1.115 and 1000000.115 stay
        // below it.
        ClockRow {1000005, "1.000,01 Sekunden", "1,000.01 Sekunden"},
        ClockRow {1000000245, "1.000.000,25 Sekunden", "1,000,000.25 Sekunden"},
        ClockRow {1115, "1,11 Sekunden", "1.11 Sekunden"},
        ClockRow {1000000115, "1.000.000,11 Sekunden", "1,000,000.11 Sekunden"},
        ClockRow {59999, "60,00 Sekunden", "60.00 Sekunden"},
        ClockRow {999995, "1.000,00 Sekunden", "1,000.00 Sekunden"},
        ClockRow {1234567, "1.234,57 Sekunden", "1,234.57 Sekunden"},
        ClockRow {4294967295u, "4.294.967,29 Sekunden", "4,294,967.29 Sekunden"}));

// clockNumber gives the figure without the unit that clockText puts after it.
TEST(ClockText, numberAloneIsWhatTheBoxShows)
{
    EXPECT_EQ(clockNumber(12.34, german), "12,34");
}

struct SeparatorRow {
    const char *name;
    RegionalSeparators settings;
    const char *expected; // 1234.567 seconds
    friend void PrintTo(const SeparatorRow &row, std::ostream *out) { *out << row.name; }
};

class SeparatorSettings : public testing::TestWithParam<SeparatorRow>
{
};

TEST_P(SeparatorSettings, unusableSettingsFallBack)
{
    const SeparatorRow &row = GetParam();
    // 1234.567 rounds to 1234.57, so one short text shows the decimal separator and the single
    // place where a grouping separator can stand.
    EXPECT_EQ(clockNumber(1234.567, effectiveSeparators(row.settings)), row.expected);
}

// Each setting is judged on its own: an unusable decimal becomes a point and an unusable grouping
// a comma, even where both then look alike, so {",,", "."} gives 1.234.57. One character is usable
// whatever its number of bytes. An empty grouping is valid and writes none, but an empty decimal
// falls back.
INSTANTIATE_TEST_SUITE_P(Settings, SeparatorSettings,
    testing::Values(SeparatorRow {"german", {",", "."}, "1.234,57"},
        SeparatorRow {"usEnglish", {".", ","}, "1,234.57"},
        SeparatorRow {"longDecimal", {",,", "."}, "1.234.57"},
        SeparatorRow {"emptyDecimal", {"", "."}, "1.234.57"},
        SeparatorRow {"longGrouping", {",", ".."}, "1,234,57"},
        SeparatorRow {"emptyGroupingWritesNone", {",", ""}, "1234,57"},
        SeparatorRow {"narrowNoBreakSpace", {",", "\u202F"}, "1\u202F234,57"},
        SeparatorRow {"typographicApostrophe", {".", "\u2019"}, "1\u2019234.57"},
        SeparatorRow {"arabicDecimal", {"\u066B", "\u066C"}, "1\u066C234\u066B57"},
        SeparatorRow {"twoCharactersOfSeveralBytes", {"\u066B\u066B", "\u202F\u202F"}, "1,234.57"},
        SeparatorRow {"truncatedSequence", {"\xC3", "\xE2\x80"}, "1,234.57"},
        SeparatorRow {"strayContinuationByte", {"\x80", "."}, "1.234.57"},
        SeparatorRow {"overlongSlash", {"\xC0\xAF", "."}, "1.234.57"},
        // The first character of two, three and four bytes, the last character, and those beside
        // the surrogates are characters; surrogates, overlong forms and what lies beyond U+10FFFF
        // are not.
        SeparatorRow {"firstOfTwoAndThreeBytes", {"\u0080", "\u0800"}, "1\u0800234\u008057"},
        SeparatorRow {"firstOfFourBytesAndLast", {"\U00010000", "\U0010FFFF"}, "1\U0010FFFF234\U0001000057"},
        SeparatorRow {"besideTheSurrogates", {"\uD7FF", "\uE000"}, "1\uE000234\uD7FF57"},
        SeparatorRow {"firstSurrogate", {"\xED\xA0\x80", "\xED\xA0\x80"}, "1,234.57"},
        SeparatorRow {"lastSurrogate", {"\xED\xBF\xBF", "\xED\xBF\xBF"}, "1,234.57"},
        SeparatorRow {"beyondTheLast", {"\xF4\x90\x80\x80", "\xF4\x90\x80\x80"}, "1,234.57"},
        SeparatorRow {"overlongTwoBytes", {"\xC1\xBF", "\xC1\xBF"}, "1,234.57"},
        SeparatorRow {"overlongThreeBytes", {"\xE0\x9F\xBF", "\xE0\x9F\xBF"}, "1,234.57"},
        SeparatorRow {"overlongFourBytes", {"\xF0\x8F\xBF\xBF", "\xF0\x8F\xBF\xBF"}, "1,234.57"}),
    [](const testing::TestParamInfo<SeparatorRow> &info) { return info.param.name; });

} // namespace
