#pragma once

#include "GameState.h"

#include <QObject>

// Plays the game on a window: hands the window's events to the game's handlers (its loading,
// the start button's click and the ticks of the three timers).
class Game : public QObject {
    Q_OBJECT
public:
    Game(GameWindow& window, RandomSource& random, const KeyStateSource& keys);

    std::optional<int> computerDirection() const { return state_.computerDirection; }

private:
    GameState state_;
};
