// Fixed sizes, colours and direction codes of the game.
#pragma once

#include <cstdint>

// Every host takes these from here: the window in code, the page through a file its build
// writes from them (web/page_rules.cpp).
inline constexpr int FieldSize = 300; // width and height of the playfield
inline constexpr int SquareSize = 40; // side of the red square
inline constexpr int StatusBarHeight = 19; // the status line under the field
inline constexpr int GameHeight = FieldSize + StatusBarHeight; // the field and its status line
inline constexpr int BlockCount = 4;
inline constexpr int TickInterval = 40; // milliseconds from one tick to the next

// A block's corner is placed at PlacementOrigin + a random value below PlacementSpan - size: the
// block starts clear of the square at its starting corner, and wholly inside the field short of
// its last row and column.
inline constexpr int PlacementOrigin = SquareSize;
inline constexpr int PlacementSpan = FieldSize - PlacementOrigin;

inline constexpr int BlockSizeMin = 20;
inline constexpr int BlockSizeChoices = 100; // sizes 20 ... 119
inline constexpr int BlockStepMin = 2;
inline constexpr int BlockStepChoices = 10; // steps 2 ... 11
static_assert(PlacementSpan - (BlockSizeMin + BlockSizeChoices - 1) > 0, "the largest block has room to be placed");

// Direction codes. Every move is diagonal: both axes change by Step in the same tick.
inline constexpr std::uint8_t dirUpLeft = 0;
inline constexpr std::uint8_t dirDownRight = 1;
inline constexpr std::uint8_t dirDownLeft = 2;
inline constexpr std::uint8_t dirUpRight = 3;
inline constexpr std::uint8_t dirNone = 4;
inline constexpr int DirectionChoices = 4; // a turning block draws one of codes 0 ... 3

struct Color {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    friend constexpr bool operator==(Color, Color) = default;
};

inline constexpr Color clBlack {0, 0, 0};
inline constexpr Color clRed {255, 0, 0};
inline constexpr Color clBlue {0, 0, 255};
