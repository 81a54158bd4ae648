// The game's one random sequence, as every host serves it: seeded from the wall clock (each host
// reads its own), so that each run plays differently, and a value below n uniform over 0 … n − 1.
#pragma once

#include <cstdint>
#include <random>

class RandomSequence
{
public:
    void seed(std::uint64_t wallClock);
    int below(int bound);

private:
    std::mt19937 m_engine;
};
