// Where the square is safe, and for how long. The blocks at rest in a round's first picture, or
// where a picture shows them, are all a test knows of them; from there each block moves at most
// its largest step a tick on each axis, in a direction the test cannot know. So every place for the
// square has a number of ticks before any block could touch it, and a test that drags the square
// picks the place where that number is largest.
#pragma once

#include "pixels.h"

#include <vector>

struct Corner {
    int x = 0, y = 0; // the square's top-left corner in playfield pixels
    friend bool operator==(Corner, Corner) = default;
};

// How many pixels, at the least, a block of the picture must travel along one axis before it can
// touch a square at that corner: the game's touch test counts the square one pixel wider and higher
// than it is.
int clearance(const std::vector<Box> &blocks, Corner corner);

// The number of ticks after the press during which no block can have touched a square at that
// clearance: the first tick only turns the blocks, each later one moves them by up to the largest
// step.
int safeTicks(int clearance);

// A drag can put the square's corner anywhere from 1 to its highest corner on both axes, where it
// covers neither the field's last row nor its last column. The scenarios aim only at corners this
// far inside those, so that none that is not about the field's limit turns on a pixel there.
inline constexpr int LimitMargin = 4;

// A corner's coordinate brought inside the margin.
int withinMargin(int coordinate);

// The corner inside the margin which the blue blocks of the picture reach last; it lies at least
// 20 pixels along one axis from every corner in `awayFrom`, so that a move there is seen.
Corner safestCorner(const Screenshot &field, const std::vector<Corner> &awayFrom);
