#pragma once

class GameWindow;
class KeyStateSource;
class RandomSource;

// What every handler of the game works on: the window's controls, the one random sequence and
// the program's keyboard state. The round itself is held by the controls.
struct GameState {
    GameWindow& window;
    RandomSource& random;
    const KeyStateSource& keys;
};
