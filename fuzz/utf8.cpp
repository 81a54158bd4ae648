/*
 * Checks UTF-8 strictly, one character at a time: characterLength derives the length and the
 * allowed second byte from the lead, and the other two functions either step through the text with
 * it or demand that one character fill it.
 */
#include "utf8.h"

namespace
{

struct Range {
    unsigned char low;
    unsigned char high;
};

bool within(unsigned char byte, Range range)
{
    return byte >= range.low && byte <= range.high;
}

constexpr Range tail {0x80, 0xBF};

} // namespace

std::optional<std::size_t> characterLength(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead <= 0x7F)
        return 1;
    // The second byte's range depends on the lead: it rules out overlong forms, surrogates and
    // code points above U+10FFFF.
    Range second = tail;
    std::size_t length = 0;
    if (within(lead, {0xC2, 0xDF})) {
        length = 2;
    } else if (lead == 0xE0) {
        length = 3;
        // E0 80 80 would spell NUL in three bytes; from A0 on the value is at least U+0800.
        second = {0xA0, 0xBF};
    } else if (within(lead, {0xE1, 0xEC}) || within(lead, {0xEE, 0xEF})) {
        length = 3;
    } else if (lead == 0xED) {
        length = 3;
        // ED A0 80 would be U+D800, the first surrogate.
        second = {0x80, 0x9F};
    } else if (lead == 0xF0) {
        length = 4;
        second = {0x90, 0xBF};
    } else if (within(lead, {0xF1, 0xF3})) {
        length = 4;
    } else if (lead == 0xF4) {
        length = 4;
        second = {0x80, 0x8F};
    } else {
        return std::nullopt;
    }
    // The size is tested first, so neither byte(1) nor the loop reads past the end.
    if (text.size() < length || !within(byte(1), second))
        return std::nullopt;
    for (std::size_t i = 2; i < length; ++i)
        if (!within(byte(i), tail))
            return std::nullopt;
    return length;
}

bool isWellFormedUtf8(std::string_view text)
{
    while (!text.empty()) {
        const auto length = characterLength(text);
        if (!length)
            return false;
        // At least one byte goes each time, so the loop ends.
        text.remove_prefix(*length);
    }
    return true;
}

bool isOneCharacter(std::string_view text)
{
    const auto length = characterLength(text);
    // The explicit length 1 keeps the NUL, which a view of the bare literal would drop.
    return length && *length == text.size() && text != std::string_view("\0", 1);
}
