// A recording stand-in for the window: every service call is a line in log, the picture is a real
// 300 x 300 grid of colours, the clock is settable and the random values are scripted.
#pragma once

#include "services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

inline const char *colorName(Color color)
{
    if (color == clBlack)
        return "black";
    if (color == clRed)
        return "red";
    if (color == clBlue)
        return "blue";
    return "other";
}

class FakeServices : public Services
{
public:
    std::vector<std::string> log;

    // Scripted random values; when they run out, `engine` (if set) supplies more.
    std::deque<int> randomValues;
    std::optional<std::mt19937> engine;
    std::vector<int> randomBounds; // every bound asked for, in order

    std::uint32_t now = 0;
    bool mover = false;
    Cursor cursor = Cursor::crDefault;
    std::string statusText;
    RegionalSeparators separators {",", "."};

    // Runs while the box is "shown", e.g. to look at the picture or end a hold as the window does.
    std::function<void()> whileBoxShown;
    int boxCount = 0;

    std::array<Color, FieldSize * FieldSize> picture {};
    bool paints = true; // long random games switch the picture off to stay fast

    Color pixel(int x, int y) const { return picture[static_cast<std::size_t>(y * FieldSize + x)]; }

    void setBrushColor(Color color) override
    {
        m_brush = color;
        log.push_back(std::string("brush ") + colorName(color));
    }
    Rect clipRect() override { return {0, 0, FieldSize, FieldSize}; }
    void fillRect(const Rect &rect) override
    {
        log.push_back("fill " + std::to_string(rect.left) + "," + std::to_string(rect.top) + " "
            + std::to_string(rect.right) + "," + std::to_string(rect.bottom));
        if (!paints)
            return;
        for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, FieldSize); ++y)
            for (int x = std::max(rect.left, 0); x < std::min(rect.right, FieldSize); ++x)
                picture[static_cast<std::size_t>(y * FieldSize + x)] = m_brush;
    }
    void setStatusText(const std::string &text) override
    {
        statusText = text;
        log.push_back("status " + text);
    }
    bool moverEnabled() const override { return mover; }
    void setMoverEnabled(bool enabled) override
    {
        mover = enabled;
        log.push_back(enabled ? "mover on" : "mover off");
    }
    void setImgCursor(Cursor value) override
    {
        cursor = value;
        log.push_back(value == Cursor::crSizeAll ? "cursor crSizeAll" : "cursor crDefault");
    }
    void messageBox(const std::string &text, const std::string &caption) override
    {
        ++boxCount;
        log.push_back("box " + caption + ": " + text);
        if (whileBoxShown)
            whileBoxShown();
    }
    std::uint32_t getTickCount() override
    {
        log.push_back("tick count " + std::to_string(now));
        return now;
    }
    void randomize() override { log.push_back("randomize"); }
    int random(int bound) override
    {
        randomBounds.push_back(bound);
        int value = 0;
        if (!randomValues.empty()) {
            value = randomValues.front();
            randomValues.pop_front();
        } else if (engine) {
            value = std::uniform_int_distribution<int>(0, bound - 1)(*engine);
        } else {
            ADD_FAILURE() << "unscripted random value below " << bound;
        }
        EXPECT_GE(value, 0);
        EXPECT_LT(value, bound);
        log.push_back("random " + std::to_string(bound) + " -> " + std::to_string(value));
        return value;
    }
    RegionalSeparators regionalSeparators() override { return separators; }

    // The log without the lines that only read state.
    std::vector<std::string> effects() const
    {
        std::vector<std::string> lines;
        for (const std::string &line : log)
            if (line.rfind("tick count", 0) != 0 && line.rfind("random", 0) != 0)
                lines.push_back(line);
        return lines;
    }

private:
    Color m_brush = clBlack;
};
