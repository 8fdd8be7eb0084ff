#pragma once

#include <chrono>

// Every moment the driver takes is on the monotonic clock, the one the kernel sleeps on.
using Clock = std::chrono::steady_clock;

inline double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}
