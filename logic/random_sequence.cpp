/*
 * Seeds one engine and draws bounded integers from it.
 */
#include "random_sequence.h"

void RandomSequence::seed(std::uint64_t wallClock)
{
    std::seed_seq seed {static_cast<unsigned>(wallClock), static_cast<unsigned>(wallClock >> 32)};
    m_engine.seed(seed);
}

int RandomSequence::below(int bound)
{
    // Both ends are included, so bound must be at least 1.
    return std::uniform_int_distribution<int>(0, bound - 1)(m_engine);
}
