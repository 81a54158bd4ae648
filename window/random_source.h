// The random sequence behind the services' randomize() and random(): one engine for the whole run,
// seeded once from the wall clock. It lives beside the services because it is the platform's part;
// the game's rules see it only through Services, and tests script their own values there.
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
