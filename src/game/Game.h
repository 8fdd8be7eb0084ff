#pragma once

#include "GameState.h"

#include <QObject>

// Plays the game on a window: runs the game's handlers on the window's events, and is the one
// place that says when each runs and why.
//
// - The window's loading seeds the random source; a click of the start button (the mouse,
//   Escape, or Space or Return on the button) starts a round.
// - The timers tick only when asked. Every handler reads nothing but the keys held, the turn
//   timers and the board, and, run a second time on the same, changes nothing; so an enabled
//   timer need only tick once after each change to what it reads, and a game that waits runs
//   nothing. Those changes are: a key going down or up (the keyboard state says so), a round
//   start, and the tick that ends a turn. After each, every enabled timer ticks once.
class Game : public QObject {
    Q_OBJECT
public:
    Game(GameWindow& window, RandomSource& random, const KeyStateSource& keys);

private:
    void tickEnabledTimers();

    GameState state_;
};
