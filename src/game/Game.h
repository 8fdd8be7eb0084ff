#pragma once

#include "GameState.h"

#include <QObject>

class ControlTimer;

// Plays the game on a window: hands the window's events to the game's handlers (its loading,
// the start button's click and the ticks of the three timers).
//
// A game that waits costs nothing: every tick puts its timer to rest, and anything a tick
// reads that may have changed (a key going down or up, a click of the start button, a timer
// enabled or disabled, the program gaining or losing the keyboard) wakes the resting timers.
// That is enough because every handler, run twice on what it reads, does nothing the second
// time: a tick that would follow an unchanged one could only repeat it. A woken timer's next
// tick comes through the event loop, never from inside the event that woke it.
class Game : public QObject {
    Q_OBJECT
public:
    Game(GameWindow& window, RandomSource& random, const KeyStateSource& keys);

private:
    void tick(ControlTimer* timer, void (*handler)(GameState&));
    void wakeTimers();

    GameState state_;
};
