#include "clock_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

namespace
{

// True when text is exactly one well-formed UTF-8 character. A narrow no-break space or a
// typographic apostrophe is one character of several bytes.
bool isSingleCharacter(std::string_view text)
{
    if (text.empty())
        return false;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t codePoint = 0;
    if (lead < 0x80) {
        length = 1;
        codePoint = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return false;
    }
    if (text.size() != length)
        return false;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80)
            return false;
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool overlong = codePoint < smallest[length];
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return !overlong && !surrogate && codePoint <= 0x10FFFF && codePoint != 0;
}

// The clock is the difference of a 32-bit millisecond counter, in seconds.
constexpr double LongestClock = 4294967.295;

// Wide enough for the double's 53 bits times 10^20: a little over 119 bits.
__extension__ using Wide = unsigned __int128;

constexpr Wide powerOfTen(int exponent)
{
    Wide power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// Hundredths of seconds: the value is first cut to 18 significant digits (halves to even, as a
// correctly rounding printf("%.17e") does), then a third decimal of 5 or more rounds up. The stored
// double for 1.005 lies just below it and shows 1,00. Worked out exactly in integers, so no locale
// and no library's formatting takes part.
std::uint64_t roundedHundredths(double seconds)
{
    seconds = std::min(seconds, LongestClock);
    // Below a thousandth no cut to 18 digits reaches the half of a hundredth; NaN shows 0 too.
    if (!(seconds >= 0.001))
        return 0;
    // seconds = mantissa / 2^shift exactly, the double being normal (shift is 30 to 62 here).
    std::uint64_t bits = 0;
    std::memcpy(&bits, &seconds, sizeof bits); // std::bit_cast is missing from the browser build's library
    const Wide mantissa = (bits & ((std::uint64_t {1} << 52) - 1)) | (std::uint64_t {1} << 52);
    const int shift = 1075 - static_cast<int>(bits >> 52);

    // seconds * power rounded to an integer, halves to even.
    const auto rounded = [&](Wide power) {
        const Wide scaled = mantissa * power;
        const Wide whole = scaled >> shift, rest = scaled & ((Wide {1} << shift) - 1);
        const Wide half = Wide {1} << (shift - 1);
        return whole + ((rest > half || (rest == half && (whole & 1))) ? 1 : 0);
    };
    // The 18 significant digits: seconds * 10^decimals rounded, with as many decimals as keep it
    // below 10^18 (20 for a thousandth, 11 for the longest clock).
    constexpr Wide EighteenDigits = powerOfTen(18);
    int decimals = 20;
    Wide digits = rounded(powerOfTen(decimals));
    while (digits >= EighteenDigits)
        digits = rounded(powerOfTen(--decimals));
    // In 64 bits from here: the digits are below 10^18.
    const auto eighteen = static_cast<std::uint64_t>(digits);
    const auto unit = static_cast<std::uint64_t>(powerOfTen(decimals - 2)); // one hundredth
    return eighteen / unit + (eighteen % unit >= unit / 2 ? 1 : 0);
}

} // namespace

NumberSeparators effectiveSeparators(const RegionalSeparators &settings)
{
    NumberSeparators separators;
    separators.decimal = isSingleCharacter(settings.decimal) ? settings.decimal : ".";
    if (settings.grouping.empty())
        separators.grouping.clear();
    else
        separators.grouping = isSingleCharacter(settings.grouping) ? settings.grouping : ",";
    return separators;
}

std::string clockNumber(double seconds, const NumberSeparators &separators)
{
    const std::uint64_t hundredths = roundedHundredths(seconds);
    char wholeDigits[24];
    const std::string_view whole(wholeDigits,
        static_cast<std::size_t>(
            std::to_chars(wholeDigits, std::end(wholeDigits), hundredths / 100).ptr - wholeDigits));

    std::string text;
    text.reserve(whole.size() * 2 + 8);
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            text += separators.grouping;
        text += whole[i];
    }
    const auto cents = static_cast<unsigned>(hundredths % 100);
    text += separators.decimal;
    text += static_cast<char>('0' + cents / 10);
    text += static_cast<char>('0' + cents % 10);
    return text;
}

std::string clockText(double seconds, const NumberSeparators &separators)
{
    return clockNumber(seconds, separators) + " Sekunden";
}
