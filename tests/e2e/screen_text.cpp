#include "screen_text.h"

#include "child_process.h"

#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>

namespace
{

// Tesseract reads letters best at some 30 pixels high: the game's text, about 9 pixels from the
// foot of a digit to its top, is scaled up, smoothly, so that a comma keeps its tail. One reading at
// one scale now and then splits a glyph in two (Wine's "4,56" read as "4,356" at 4x, and at no other
// scale from 2x to 8x) or takes one digit for another, and the scales that misread need not agree
// with each other (Wine's box "4,68": "4,65", "4,66" and "4,665" at three scales, "4,68" at two).
// So a line is read at each of these scales, and the reading is the text that more of them give
// than any other. The vote decides how a line is read, not what passes: the reading is judged as
// before.
constexpr std::array Scales {3, 4, 5, 6, 7};
// Ground left round the text: tesseract misses characters that touch the picture's edge.
constexpr int Margin = 10;

int lightness(Rgb pixel)
{
    return (pixel.r * 299 + pixel.g * 587 + pixel.b * 114) / 1000;
}

bool dark(Rgb pixel)
{
    return lightness(pixel) < 128;
}

// The picture in grey, scaled up `scale` times by interpolating between the pixels' centres, on a
// margin of the ground's colour (its first pixel's), as a binary PGM file.
bool writeScaledGrey(const Screenshot &picture, int scale, const std::string &path)
{
    const int width = picture.width() * scale + 2 * Margin;
    const int height = picture.height() * scale + 2 * Margin;
    const int ground = picture.width() > 0 ? lightness(picture.at(0, 0)) : 255;
    const auto grey = [&](int x, int y) {
        x = std::clamp(x, 0, picture.width() - 1);
        y = std::clamp(y, 0, picture.height() - 1);
        return double(lightness(picture.at(x, y)));
    };
    std::ofstream out(path, std::ios::binary);
    out << "P5\n" << width << ' ' << height << "\n255\n";
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int sx = x - Margin, sy = y - Margin;
            if (sx < 0 || sy < 0 || sx >= picture.width() * scale || sy >= picture.height() * scale) {
                out.put(static_cast<char>(ground));
                continue;
            }
            const double fx = (sx + 0.5) / scale - 0.5, fy = (sy + 0.5) / scale - 0.5;
            const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
            const double ax = fx - x0, ay = fy - y0;
            const double top = grey(x0, y0) * (1 - ax) + grey(x0 + 1, y0) * ax;
            const double bottom = grey(x0, y0 + 1) * (1 - ax) + grey(x0 + 1, y0 + 1) * ax;
            out.put(static_cast<char>(int(top * (1 - ay) + bottom * ay + 0.5)));
        }
    return static_cast<bool>(out);
}

// The lines of dark text on the picture's light ground, top to bottom: each band of rows that holds
// dark pixels, as wide as the dark pixels in it.
std::vector<Box> textLines(const Screenshot &picture)
{
    std::vector<Box> lines;
    Box line;
    for (int y = 0; y <= picture.height(); ++y) {
        int left = picture.width(), right = -1;
        for (int x = 0; y < picture.height() && x < picture.width(); ++x)
            if (dark(picture.at(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        if (right >= 0) {
            if (line.empty())
                line = Box {left, y, right, y};
            line = Box {std::min(line.left, left), line.top, std::max(line.right, right), y};
        } else if (!line.empty()) {
            lines.push_back(line);
            line = Box {};
        }
    }
    return lines;
}

// The text of a picture that shows one line of dark text on a light ground.
ReadText readLine(const Screenshot &line, const std::string &allowed)
{
    const QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("line.pgm")).toStdString();
    std::map<std::string, int> votes;
    std::string readings;
    for (const int scale : Scales) {
        if (!folder.isValid() || !writeScaledGrey(line, scale, path))
            return {{}, "could not write the picture for tesseract"};
        // --psm 7: the picture is one line of text. One thread: the machine is shared with the game.
        const CommandResult result
            = runCommand({QStringLiteral("env"), QStringLiteral("OMP_THREAD_LIMIT=1"),
                             QStringLiteral("tesseract"), QString::fromStdString(path),
                             QStringLiteral("stdout"), QStringLiteral("--psm"), QStringLiteral("7"),
                             QStringLiteral("--dpi"), QString::number(96 * scale), QStringLiteral("-c"),
                             QStringLiteral("tessedit_char_whitelist=") + QString::fromStdString(allowed)},
                QProcess::SeparateChannels, 60000);
        if (result.exitCode != 0)
            return {{}, "tesseract failed (exit code " + std::to_string(result.exitCode) + ")"};
        const std::string text = result.output.trimmed().toStdString();
        ++votes[text];
        readings += (readings.empty() ? "\"" : ", \"") + text + "\" at " + std::to_string(scale) + "x";
    }
    const auto most = std::max_element(
        votes.begin(), votes.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
    const bool tied = std::any_of(votes.begin(), votes.end(),
        [&](const auto &vote) { return vote.first != most->first && vote.second == most->second; });
    if (!tied)
        return {most->first, {}};
    return {{}, "no reading given by more scales than any other: " + readings};
}

} // namespace

std::vector<ReadText> readLines(const Screenshot &picture, const std::string &allowed)
{
    std::vector<ReadText> texts;
    for (const Box &line : textLines(picture)) {
        // Two pixels of ground round the line keep the soft edges of its letters.
        const int left = std::max(line.left - 2, 0), top = std::max(line.top - 2, 0);
        const int right = std::min(line.right + 2, picture.width() - 1);
        const int bottom = std::min(line.bottom + 2, picture.height() - 1);
        texts.push_back(readLine(picture.crop(left, top, right - left + 1, bottom - top + 1), allowed));
    }
    return texts;
}
