#pragma once

#include <optional>

class GameWindow;
class KeyStateSource;
class RandomSource;

// What every handler of the game works on: the window's controls, the one random sequence, the
// program's keyboard state, and the one value that is the game's own.
struct GameState {
    GameWindow& window;
    RandomSource& random;
    const KeyStateSource& keys;

    // The computer's direction, 1 to 4, as its turn's key tick drew it; empty from each round
    // start until then. It picks the computer's picture by index (direction - 1): a face in a
    // finger turn (right, left, down, up), a hand in a face turn (left, up, right, down).
    std::optional<int> computerDirection;
};
