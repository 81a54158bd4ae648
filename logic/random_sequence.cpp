#include "random_sequence.h"

#include <chrono>

void RandomSequence::seedFromClock()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    std::seed_seq seed {static_cast<unsigned>(now), static_cast<unsigned>(now >> 32)};
    m_engine.seed(seed);
}

int RandomSequence::below(int bound)
{
    return std::uniform_int_distribution<int>(0, bound - 1)(m_engine);
}
