#include "clock_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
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

// An ASCII digit, whatever the locale: std::isdigit asks the process's locale.
bool isDigit(char character)
{
    return character >= '0' && character <= '9';
}

// Hundredths of seconds: the value is first cut to 18 significant digits, then a third decimal of
// 5 or more rounds up. The stored double for 1.005 lies just below it and shows 1,00.
std::uint64_t roundedHundredths(double seconds)
{
    // d<point>ddddddddddddddddde+XX. printf rather than std::to_chars: the standard library of the
    // browser build has no floating-point to_chars. printf writes the point of the process's locale
    // (a comma in German or French, several bytes in some locales), so only the digits are read,
    // never the point, and the exponent is read by hand after the 'e'.
    char text[48];
    const int length = std::snprintf(text, sizeof text, "%.17e", seconds);
    const std::string_view written(text, length < 0 ? 0 : std::min<std::size_t>(length, sizeof text - 1));
    const std::size_t e = std::min(written.find('e'), written.size());
    int exponent = 0;
    for (const char character : written.substr(e))
        if (isDigit(character))
            exponent = exponent * 10 + (character - '0');
    if (written.substr(e).starts_with("e-"))
        exponent = -exponent;

    // Digits before the decimal point, and the fraction's first three digits.
    std::uint64_t whole = 0;
    int fraction[3] = {0, 0, 0};
    int place = exponent + 1; // power of ten of the digit after the one just read, plus one
    for (const char character : written.substr(0, e)) {
        if (!isDigit(character))
            continue;
        --place;
        const int digit = character - '0';
        if (place >= 0)
            whole = whole * 10 + static_cast<std::uint64_t>(digit);
        else if (place >= -3)
            fraction[-place - 1] = digit;
    }
    const std::uint64_t hundredths = whole * 100 + static_cast<std::uint64_t>(fraction[0] * 10 + fraction[1]);
    return fraction[2] >= 5 ? hundredths + 1 : hundredths;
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
