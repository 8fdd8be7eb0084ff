/*
 * Ties the signals of the window and the keyboard to the round handlers, which all work on the one
 * state_. A start or a key change asks the timers to tick; the tick that ends a turn asks again,
 * so that the start button's timer finds both turns stopped and gives the button back.
 */
#include "Game.h"

#include "RoundControl.h"
#include "TurnTicks.h"
#include "input/KeyStateSource.h"
#include "window/GameWindow.h"

Game::Game(GameWindow& window, RandomSource& random, const KeyStateSource& keys)
    : state_{window, random, keys} {
    connect(&window, &GameWindow::loaded, this, [this] { seedRandomSource(state_); });
    connect(window.startButton, &QPushButton::clicked, this, [this] {
        startRound(state_);
        // Comes after startRound, which enables the turn's timer: an arrow key already held can
        // then end the turn with no further key change.
        tickEnabledTimers();
    });
    connect(window.startButtonTimer, &ControlTimer::timeout, this,
            [this] { giveStartButtonBack(state_); });
    connect(window.fingerTurnTimer, &ControlTimer::timeout, this, [this] {
        if (tickFingerTurn(state_) == TurnTick::Ended)
            tickEnabledTimers();
    });
    connect(window.faceTurnTimer, &ControlTimer::timeout, this, [this] {
        if (tickFaceTurn(state_) == TurnTick::Ended)
            tickEnabledTimers();
    });
    connect(&keys, &KeyStateSource::changed, this, &Game::tickEnabledTimers);
}

void Game::tickEnabledTimers() {
    const GameWindow& window = state_.window;
    for (ControlTimer* timer :
         {window.startButtonTimer, window.fingerTurnTimer, window.faceTurnTimer})
        timer->tickSoon();
}
