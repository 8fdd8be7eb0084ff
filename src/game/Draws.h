#pragma once

// What the game makes of a random value r in [0, 1). The arithmetic is done in double, where
// 10r and 4r + 1 are exact for every float r, so a value just below 1 never rounds up into the
// next whole number.

// A digit 0..9: the whole part of 10r.
inline int digitFrom(float r) {
    return static_cast<int>(10.0 * r);
}

// The computer's direction 1..4: the whole part of 4r + 1.
inline int directionFrom(float r) {
    return static_cast<int>(4.0 * r + 1.0);
}
