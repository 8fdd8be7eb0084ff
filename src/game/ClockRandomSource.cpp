/*
 * Turns a clock reading into a 64-bit seed for the engine, and engine outputs into floats below 1.
 */
#include "ClockRandomSource.h"

#include <chrono>

void ClockRandomSource::seedFromClock() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch();
    seed(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

void ClockRandomSource::seed(std::uint64_t seed) {
    // seed_seq keeps 32 bits of each item, so the halves go in separately; otherwise the upper one
    // would be lost.
    std::seed_seq sequence{static_cast<std::uint32_t>(seed),
                           static_cast<std::uint32_t>(seed >> 32)};
    engine_.seed(sequence);
}

float ClockRandomSource::next() {
    return valueFrom(engine_());
}

float ClockRandomSource::valueFrom(std::uint32_t engineOutput) {
    constexpr float kStep = 1.0f / (1u << 24);
    return static_cast<float>(engineOutput >> 8) * kStep;
}
