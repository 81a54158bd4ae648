#include "clock_text_oracle.h"

#include "utf8.h"

#include <cmath>

AllowedSeparators allowedSeparators(const RegionalSeparators &settings)
{
    AllowedSeparators allowed;
    allowed.decimal = isOneCharacter(settings.decimal) ? settings.decimal : ".";
    if (!settings.grouping.empty())
        allowed.grouping = isOneCharacter(settings.grouping) ? settings.grouping : ",";
    return allowed;
}

std::vector<std::uint64_t> hundredthsForMilliseconds(std::uint32_t milliseconds)
{
    const std::uint64_t below = milliseconds / 10;
    if (milliseconds % 10 != 5)
        return {milliseconds % 10 > 5 ? below + 1 : below};
    // n + j/8 seconds is stored exactly, so its half rounds up; other halves depend on the double.
    const std::uint32_t thousandths = milliseconds % 1000;
    if (thousandths == 125 || thousandths == 375 || thousandths == 625 || thousandths == 875)
        return {below + 1};
    return {below, below + 1};
}

std::vector<std::uint64_t> hundredthsForSeconds(double seconds)
{
    // seconds * 100 is exact in long double: 53 bits of the double and 7 of the hundred.
    const long double scaled = static_cast<long double>(seconds) * 100.0L;
    const long double whole = std::floor(scaled);
    const long double fraction = scaled - whole;
    const auto below = static_cast<std::uint64_t>(whole);
    if (fraction == 0.5L)
        return {below + 1};
    // The clock first cuts the value to 18 significant digits, which may move a near-half onto it.
    if (std::fabs(fraction - 0.5L) < 1e-9L)
        return {below, below + 1};
    return {fraction > 0.5L ? below + 1 : below};
}

std::string writtenNumber(std::uint64_t hundredths, const AllowedSeparators &separators)
{
    std::uint64_t whole = hundredths / 100;
    std::string integerPart;
    int digits = 0;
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

bool isOneOf(const std::string &number, const std::vector<std::uint64_t> &hundredths,
    const AllowedSeparators &separators)
{
    for (const std::uint64_t candidate : hundredths)
        if (number == writtenNumber(candidate, separators))
            return true;
    return false;
}
