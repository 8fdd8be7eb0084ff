#include "Game.h"

#include "RoundControl.h"
#include "RoundSnapshot.h"
#include "TurnTicks.h"
#include "input/KeyStateSource.h"
#include "window/GameWindow.h"

#include <QGuiApplication>

Game::Game(GameWindow& window, RandomSource& random, const KeyStateSource& keys)
    : state_{window, random, keys, std::nullopt} {
    connect(&window, &GameWindow::loaded, this, [this] { seedRandomSource(state_); });
    connect(window.startButton, &QPushButton::clicked, this, [this] {
        startRound(state_);
        wakeTimers();
    });

    const auto onTick = [this](Timer* timer, void (*handler)(GameState&)) {
        connect(timer, &Timer::timeout, this, [this, timer, handler] { tick(timer, handler); });
        connect(timer, &Timer::enabledChanged, this, &Game::wakeTimers);
    };
    onTick(window.startButtonTimer, giveStartButtonBack);
    onTick(window.fingerTurnTimer, tickFingerTurn);
    onTick(window.faceTurnTimer, tickFaceTurn);

    connect(&keys, &KeyStateSource::changed, this, &Game::wakeTimers);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &Game::wakeTimers);
}

void Game::tick(Timer* timer, void (*handler)(GameState&)) {
    const RoundSnapshot before = RoundSnapshot::of(state_);
    handler(state_);
    if (RoundSnapshot::of(state_) == before)
        timer->rest();
}

void Game::wakeTimers() {
    const GameWindow& window = state_.window;
    for (Timer* timer : {window.startButtonTimer, window.fingerTurnTimer, window.faceTurnTimer})
        timer->wake();
}
