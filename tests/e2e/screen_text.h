// Text read from the screen as a player reads it: the picture's pixels through optical character
// recognition (tesseract), with nothing asked of the program that drew them.
#pragma once

#include "pixels.h"

#include <string>
#include <vector>

// The lines of dark text on the picture's light ground, top to bottom: each band of rows that holds
// dark pixels, as wide as the dark pixels in it.
std::vector<Box> textLines(const Screenshot &picture);

// The text of a picture that shows one line of dark text on a light ground, recognised with no
// characters but the allowed ones; what tesseract said went wrong when it could not read.
struct ReadText {
    std::string text; // without surrounding white space
    std::string error; // empty when tesseract ran
};
ReadText readLine(const Screenshot &line, const std::string &allowed);
