// Text read from the screen as a player reads it: the picture's pixels through optical character
// recognition (tesseract), with nothing asked of the program that drew them.
#pragma once

#include "pixels.h"

#include <string>
#include <vector>

// The text of one line, recognised with no characters but the allowed ones; or what went wrong.
struct ReadText {
    std::string text; // without surrounding white space
    std::string error; // empty when the line was read
};

// The lines of dark text on the picture's light ground, top to bottom, each read on its own.
std::vector<ReadText> readLines(const Screenshot &picture, const std::string &allowed);
