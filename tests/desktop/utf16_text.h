#pragma once

#include <cstdint>
#include <string>

// Windows resources hold their texts in UTF-16; the tests compare them as UTF-8. The texts checked
// here lie within the Basic Multilingual Plane.
inline void appendUtf8(std::string &out, std::uint16_t unit)
{
    if (unit < 0x80) {
        out += static_cast<char>(unit);
    } else if (unit < 0x800) {
        out += static_cast<char>(0xC0 | unit >> 6);
        out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | unit >> 12);
        out += static_cast<char>(0x80 | (unit >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    }
}
