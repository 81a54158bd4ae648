// The game's one random sequence for real play.
#pragma once

#include <random>

class RandomSource
{
public:
    // Seeds from the clock, so every run plays differently.
    void randomize();
    // Uniform in 0 ... bound - 1; bound must be positive.
    int below(int bound);

private:
    std::mt19937 m_engine;
};
