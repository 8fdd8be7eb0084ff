#pragma once

#include "GameState.h"

#include <QObject>

class Timer;

// Plays the game on a window: hands the window's events to the game's handlers (its loading,
// the start button's click and the ticks of the three timers).
//
// A game that waits costs nothing: a tick that changed nothing puts its timer to rest, and
// anything a tick reads that may have changed (a key going down or up, a click of the start
// button, a timer enabled or disabled, the program gaining or losing the keyboard) wakes the
// resting timers. Their next tick comes through the event loop, never from inside the event
// that woke them.
class Game : public QObject {
    Q_OBJECT
public:
    Game(GameWindow& window, RandomSource& random, const KeyStateSource& keys);

    std::optional<int> computerDirection() const { return state_.computerDirection; }

private:
    void tick(Timer* timer, void (*handler)(GameState&));
    void wakeTimers();

    GameState state_;
};
