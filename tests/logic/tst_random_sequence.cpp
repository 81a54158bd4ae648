// The random sequence that the window and the page serve the game: the values it gives below each
// bound the game asks for, and a sequence of its own for each start of the game.
#include "constants.h"
#include "random_sequence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

// A start of the game on 2 January 2027, in nanoseconds since 1970 as the window reads its clock.
constexpr std::uint64_t wallClock = 1798848000123456789u;

std::vector<int> firstValues(std::uint64_t seed, int bound)
{
    RandomSequence sequence;
    sequence.seed(seed);
    std::vector<int> values(64);
    for (int &value : values)
        value = sequence.below(bound);
    return values;
}

// Directions, steps, sizes and every placement bound from the widest block's to the narrowest
// block's.
TEST(RandomSequence, valuesBelowEachBoundTheGameUsesCoverZeroToOneLess)
{
    std::vector<int> bounds {DirectionChoices, BlockStepChoices, BlockSizeChoices};
    for (int bound = PlacementSpan - (BlockSizeMin + BlockSizeChoices - 1);
         bound <= PlacementSpan - BlockSizeMin; ++bound)
        bounds.push_back(bound);

    RandomSequence sequence;
    sequence.seed(wallClock);
    for (const int bound : bounds) {
        std::vector<int> seen(static_cast<std::size_t>(bound));
        // Twenty draws per value: one that can come is missed with a chance of about 2 in 10^9.
        for (int draw = 0; draw < 20 * bound; ++draw) {
            const int value = sequence.below(bound);
            ASSERT_GE(value, 0) << "below " << bound;
            ASSERT_LT(value, bound) << "below " << bound;
            ++seen[static_cast<std::size_t>(value)];
        }
        for (int value = 0; value < bound; ++value)
            EXPECT_GT(seen[static_cast<std::size_t>(value)], 0) << value << " never came below " << bound;
    }
}

TEST(RandomSequence, theSameClockGivesTheSameSequence)
{
    EXPECT_EQ(firstValues(wallClock, 240), firstValues(wallClock, 240));
}

// A millisecond later, and about 4.3 s later, where only the upper 32 bits of the reading differ.
TEST(RandomSequence, anotherClockGivesAnotherSequence)
{
    EXPECT_NE(firstValues(wallClock, 240), firstValues(wallClock + 1000000, 240));
    EXPECT_NE(firstValues(wallClock, 240), firstValues(wallClock + (std::uint64_t {1} << 32), 240));
    // The page reads its clock in milliseconds.
    EXPECT_NE(firstValues(1798848000123, 240), firstValues(1798848000124, 240));
}

} // namespace
