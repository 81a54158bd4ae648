// Playfield coordinates: signed pixels, origin top-left, y growing downward.
#pragma once

#include <cstdint>

struct Point {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend constexpr bool operator==(Point, Point) = default;
};

// Half-open: covers left ... right - 1 and top ... bottom - 1.
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend constexpr bool operator==(const Rect &, const Rect &) = default;
};
