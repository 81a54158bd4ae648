/*
 * Works out the expected clock text from the decimal digits of the standard library, where the
 * game's own code uses integer arithmetic on the double's bits. The fuzz targets pass the result
 * of shownHundredths to writtenNumber with the allowed separators and compare the text with the
 * game's.
 */
#include "clock_text_oracle.h"

#include "utf8.h"

#include <algorithm>
#include <charconv>
#include <iterator>

AllowedSeparators allowedSeparators(const RegionalSeparators &settings)
{
    AllowedSeparators allowed;
    allowed.decimal = isOneCharacter(settings.decimal) ? settings.decimal : ".";
    if (!settings.grouping.empty())
        allowed.grouping = isOneCharacter(settings.grouping) ? settings.grouping : ",";
    return allowed;
}

std::uint64_t shownHundredths(double seconds)
{
    // The 18 significant digits, correctly rounded by the standard library: d.ddddddddddddddddde±XX.
    char text[32];
    const char *const end
        = std::to_chars(std::begin(text), std::end(text), seconds, std::chars_format::scientific, 17).ptr;
    const char *const e = std::find(static_cast<const char *>(text), end, 'e');
    std::uint64_t digits = 0;
    for (const char *c = text; c != e; ++c)
        if (*c != '.')
            digits = digits * 10 + static_cast<std::uint64_t>(*c - '0');
    // from_chars accepts a minus but no plus, so "e+03" is read from the 0 and "e-03" from the
    // minus.
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    // Below a thousandth the third decimal is 0; at most seven integer digits come from the counter.
    if (exponent < -3)
        return 0;
    // seconds = digits * 10^(exponent - 17); one hundredth is 10^(15 - exponent) of the digits.
    std::uint64_t hundredth = 1;
    for (int i = exponent; i < 15; ++i)
        hundredth *= 10;
    // The double for 1.005 gives digits 100499999999999989 and hundredth 10^15: the third decimal
    // is 4, so 100 is returned.
    const std::uint64_t thirdDecimal = digits % hundredth / (hundredth / 10);
    return digits / hundredth + (thirdDecimal >= 5 ? 1 : 0);
}

std::string writtenNumber(std::uint64_t hundredths, const AllowedSeparators &separators)
{
    std::uint64_t whole = hundredths / 100;
    std::string integerPart;
    int digits = 0;
    // Digits go in from the right, and the loop runs at least once so that 0 is written. For 1234
    // the separator goes in before the fourth digit, so none can lead the number.
    do {
        if (digits > 0 && digits % 3 == 0)
            integerPart.insert(0, separators.grouping);
        integerPart.insert(0, 1, static_cast<char>('0' + whole % 10));
        whole /= 10;
        ++digits;
    } while (whole > 0);
    const auto cents = hundredths % 100;
    return integerPart + separators.decimal + static_cast<char>('0' + cents / 10)
        + static_cast<char>('0' + cents % 10);
}
