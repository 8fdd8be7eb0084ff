#pragma once

// Uniform values in [0, 1). Each round start takes two (the player's digit first), and each
// key tick one more, all from the one sequence seeded when the window loads.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seedFromClock() = 0;
    virtual float next() = 0;
};
