// Everything the game remembers during one run. The window keeps exactly one of these beside
// itself; tests make a fresh one for every case.
#pragma once

#include "constants.h"
#include "geometry.h"

#include <array>
#include <cstdint>

struct TBlock {
    Point Pos; // top-left corner
    std::uint8_t Dir = dirNone; // direction code
    std::int32_t Width = 0; // 20 ... 119
    std::int32_t Height = 0; // 20 ... 119
    std::uint8_t Step = 0; // pixels per tick on each axis, 2 ... 11
};

struct GameState {
    Point player; // top-left corner of the red square
    Point grabOffset; // square corner minus pointer, taken at the grab
    bool dragging = false; // true while the square is held
    std::array<TBlock, BlockCount> blocks {}; // index order is the order of moving, drawing, testing
    std::uint32_t startTick = 0; // millisecond counter when the clock was started
    double elapsed = 0.0; // seconds, as last computed
};
