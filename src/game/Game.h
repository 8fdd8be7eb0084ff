#pragma once

#include "GameContext.h"

#include <QObject>

// Hands the window's events to the game's handlers: Load, the start button's Click and the
// ticks of the three timers.
class Game : public QObject {
    Q_OBJECT
public:
    Game(Form1& form, RandomSource& random, const KeyStateSource& keys);

private:
    GameContext context_;
};
