#include "Game.h"

#include "RoundControl.h"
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

    const auto onTick = [this](ControlTimer* timer, void (*handler)(GameState&)) {
        connect(timer, &ControlTimer::timeout, this,
                [this, timer, handler] { tick(timer, handler); });
        connect(timer, &ControlTimer::enabledChanged, this, &Game::wakeTimers);
    };
    onTick(window.startButtonTimer, giveStartButtonBack);
    onTick(window.fingerTurnTimer, tickFingerTurn);
    onTick(window.faceTurnTimer, tickFaceTurn);

    connect(&keys, &KeyStateSource::changed, this, &Game::wakeTimers);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &Game::wakeTimers);
}

void Game::tick(ControlTimer* timer, void (*handler)(GameState&)) {
    handler(state_);
    timer->rest();
}

void Game::wakeTimers() {
    const GameWindow& window = state_.window;
    for (ControlTimer* timer :
         {window.startButtonTimer, window.fingerTurnTimer, window.faceTurnTimer})
        timer->wake();
}
