#pragma once

class Form1;
class KeyStateSource;
class RandomSource;

// What every handler of the game works on: the window's controls, the one random sequence and
// the program's keyboard state.
struct GameContext {
    Form1& form;
    RandomSource& random;
    const KeyStateSource& keys;
};
