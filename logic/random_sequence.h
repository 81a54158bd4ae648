// The game's one random sequence, as every host serves it: seeded from the wall clock, so that each
// run plays differently, and a value below n uniform over 0 … n − 1.
#pragma once

#include <random>

class RandomSequence
{
public:
    void seedFromClock();
    int below(int bound);

private:
    std::mt19937 m_engine;
};
