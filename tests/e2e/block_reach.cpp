/*
 * Finds where the square can wait longest, from a single picture of the blocks. safestCorner tries
 * a grid of corners and rates each by clearance, the distance to the nearest block; safeTicks
 * turns such a distance into ticks.
 */
#include "block_reach.h"

#include "constants.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace
{

constexpr int LargestStep = BlockStepMin + BlockStepChoices - 1;
constexpr int TouchExtent = SquareSize; // a block at the square's corner + its size touches it
// The corners the scenarios aim at: those a drag can reach, the margin inside them.
constexpr int LowestCorner = 1 + LimitMargin;
constexpr int HighestCorner = FieldSize - 1 - SquareSize - LimitMargin;

} // namespace

int clearance(const std::vector<Box> &blocks, Corner corner)
{
    int smallest = INT_MAX;
    for (const Box &block : blocks) {
        // A gap is negative where the two overlap on that axis. Touching needs both axes, so the
        // larger gap counts. Without blocks the result stays INT_MAX.
        const int alongX = std::max(block.left - (corner.x + TouchExtent), corner.x - block.right);
        const int alongY = std::max(block.top - (corner.y + TouchExtent), corner.y - block.bottom);
        smallest = std::min(smallest, std::max(alongX, alongY));
    }
    return smallest;
}

int safeTicks(int clearance)
{
    if (clearance < 1)
        return 0;
    // With a largest step of 3, a clearance of 7 gives 1 + 6 / 3 = 3 ticks: one without movement,
    // then two covering 6 pixels.
    return 1 + (clearance - 1) / LargestStep;
}

int withinMargin(int coordinate)
{
    return std::clamp(coordinate, LowestCorner, HighestCorner);
}

Corner safestCorner(const Screenshot &field, const std::vector<Corner> &awayFrom)
{
    const std::vector<Box> blocks = field.areasOf(Blue);
    Corner best {130, 130};
    int bestClearance = INT_MIN;
    for (int y = LowestCorner; y <= HighestCorner; y += 2)
        for (int x = LowestCorner; x <= HighestCorner; x += 2) {
            const Corner corner {x, y};
            const bool tooClose = std::any_of(awayFrom.begin(), awayFrom.end(),
                [&](Corner other) { return std::abs(other.x - x) < 20 && std::abs(other.y - y) < 20; });
            if (tooClose)
                continue;
            // On a tie the first corner found stays, the topmost and then the leftmost.
            if (const int c = clearance(blocks, corner); c > bestClearance) {
                bestClearance = c;
                best = corner;
            }
        }
    return best;
}
