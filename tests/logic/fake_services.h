// A recording stand-in for the window: the picture is a real grid of colours of the field's size,
// the status text and the last box are kept, the clock is settable and the random values are
// scripted. Every service call is also an entry in log, for tests that a handler leaves the window
// alone.
#pragma once

#include "game_state.h"
#include "services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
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

// One service call as the fake saw it: what was called, with its numbers. A few plain values and
// no text, as the long random games make tens of thousands of calls; the fake keeps the last status
// text and box in their own fields. Turned into words only when a failing test prints the log.
struct ServiceCall {
    enum class Kind : std::uint8_t {
        brush,
        fill,
        status,
        moverOn,
        moverOff,
        cursor,
        box,
        tickCount,
        randomize,
        random
    };
    Kind kind;
    Color color {}; // brush
    Cursor cursor {};
    Rect rect {}; // fill
    std::uint32_t number = 0; // tick count; random bound
    int result = 0; // random value

    friend std::ostream &operator<<(std::ostream &out, const ServiceCall &call)
    {
        switch (call.kind) {
        case Kind::brush:
            return out << "brush " << colorName(call.color);
        case Kind::fill:
            return out << "fill " << call.rect.left << "," << call.rect.top << " " << call.rect.right << ","
                       << call.rect.bottom;
        case Kind::status:
            return out << "status";
        case Kind::moverOn:
            return out << "mover on";
        case Kind::moverOff:
            return out << "mover off";
        case Kind::cursor:
            return out << (call.cursor == Cursor::crSizeAll ? "cursor crSizeAll" : "cursor crDefault");
        case Kind::box:
            return out << "box";
        case Kind::tickCount:
            return out << "tick count " << call.number;
        case Kind::randomize:
            return out << "randomize";
        case Kind::random:
            return out << "random " << call.number << " -> " << call.result;
        }
        return out;
    }
};

class FakeServices : public Services
{
public:
    std::vector<ServiceCall> log;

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
    std::string boxCaption;
    std::string boxText {};
    int seeds = 0; // randomize() calls

    using Picture = std::array<Color, FieldSize * FieldSize>;
    Picture picture {};
    bool paints = true; // long random games switch the picture off to stay fast

    Color pixel(int x, int y) const { return picture[static_cast<std::size_t>(y * FieldSize + x)]; }

    void setBrushColor(Color color) override
    {
        m_brush = color;
        log.push_back({.kind = ServiceCall::Kind::brush, .color = color});
    }
    Rect clipRect() override { return {0, 0, FieldSize, FieldSize}; }
    void fillRect(const Rect &rect) override
    {
        log.push_back({.kind = ServiceCall::Kind::fill, .rect = rect});
        if (!paints)
            return;
        for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, FieldSize); ++y)
            for (int x = std::max(rect.left, 0); x < std::min(rect.right, FieldSize); ++x)
                picture[static_cast<std::size_t>(y * FieldSize + x)] = m_brush;
    }
    void setStatusText(const std::string &text) override
    {
        statusText = text;
        log.push_back({.kind = ServiceCall::Kind::status});
    }
    bool moverEnabled() const override { return mover; }
    void setMoverEnabled(bool enabled) override
    {
        mover = enabled;
        log.push_back({.kind = enabled ? ServiceCall::Kind::moverOn : ServiceCall::Kind::moverOff});
    }
    void setImgCursor(Cursor value) override
    {
        cursor = value;
        log.push_back({.kind = ServiceCall::Kind::cursor, .cursor = value});
    }
    void messageBox(const std::string &text, const std::string &caption) override
    {
        ++boxCount;
        boxCaption = caption;
        boxText = text;
        log.push_back({.kind = ServiceCall::Kind::box});
        if (whileBoxShown)
            whileBoxShown();
    }
    std::uint32_t getTickCount() override
    {
        log.push_back({.kind = ServiceCall::Kind::tickCount, .number = now});
        return now;
    }
    void randomize() override
    {
        ++seeds;
        log.push_back({.kind = ServiceCall::Kind::randomize});
    }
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
        log.push_back({.kind = ServiceCall::Kind::random, .number = std::uint32_t(bound), .result = value});
        return value;
    }
    RegionalSeparators regionalSeparators() override { return separators; }

private:
    Color m_brush = clBlack;
};

// A picture as the game should have painted it: the rectangles filled in order over a black field,
// clipped to it.
struct Fill {
    Rect rect;
    Color color;
};
inline FakeServices::Picture paintedPicture(const std::vector<Fill> &fills)
{
    FakeServices::Picture picture;
    picture.fill(clBlack);
    for (const Fill &fill : fills)
        for (int y = std::max(fill.rect.top, 0); y < std::min(fill.rect.bottom, FieldSize); ++y)
            for (int x = std::max(fill.rect.left, 0); x < std::min(fill.rect.right, FieldSize); ++x)
                picture[static_cast<std::size_t>(y * FieldSize + x)] = fill.color;
    return picture;
}

// Pixels where two pictures differ.
inline int differingPixels(const FakeServices::Picture &a, const FakeServices::Picture &b)
{
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        count += !(a[i] == b[i]);
    return count;
}

inline Rect blockRect(const TBlock &block)
{
    return {block.Pos.X, block.Pos.Y, block.Pos.X + block.Width, block.Pos.Y + block.Height};
}

inline Rect squareRect(Point player)
{
    return {player.X, player.Y, player.X + SquareSize, player.Y + SquareSize};
}

// Every block as the game paints it, in index order.
inline std::vector<Fill> blockFills(const std::array<TBlock, BlockCount> &blocks)
{
    std::vector<Fill> fills;
    for (const TBlock &block : blocks)
        fills.push_back({blockRect(block), clBlue});
    return fills;
}
