#pragma once

#include "RandomSource.h"

#include <cstdint>
#include <random>

// The program's random source: a Mersenne Twister seeded from the clock's nanoseconds.
//
// Its values are multiples of 2^-24, at most 1 - 2^-24, and never 1.0. A float drawn through
// std::generate_canonical may round up to exactly 1.0, which would make a digit of 10; and a
// finer value such as 1 - 2^-53 turns 4r + 1 into exactly 5.0 in double arithmetic. At 24 bits
// both 10r and 4r + 1, worked in double, stay below their next whole number.
class ClockRandomSource final : public RandomSource {
public:
    void seedFromClock() override;
    void seed(std::uint64_t seed);
    float next() override;

    // The value made of one output of the engine: its top 24 bits, as a multiple of 2^-24.
    static float valueFrom(std::uint32_t engineOutput);

private:
    std::mt19937 engine_;
};
