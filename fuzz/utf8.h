// Well-formed UTF-8 by the byte ranges of RFC 3629, written apart from the game's own decoder so
// that the two check each other.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// Length in bytes of the well-formed character at the start of text, or nothing if it is broken.
std::optional<std::size_t> characterLength(std::string_view text);

bool isWellFormedUtf8(std::string_view text);

// Exactly one character, and not NUL: a separator the clock may write.
bool isOneCharacter(std::string_view text);
