#include "Game.h"

#include "RoundControl.h"
#include "TurnTicks.h"
#include "window/GameWindow.h"

Game::Game(GameWindow& window, RandomSource& random, const KeyStateSource& keys)
    : state_{window, random, keys, std::nullopt} {
    connect(&window, &GameWindow::loaded, this, [this] { seedRandomSource(state_); });
    connect(window.startButton, &QPushButton::clicked, this, [this] { startRound(state_); });
    connect(window.startButtonTimer, &QTimer::timeout, this,
            [this] { giveStartButtonBack(state_); });
    connect(window.fingerTurnTimer, &QTimer::timeout, this, [this] { tickFingerTurn(state_); });
    connect(window.faceTurnTimer, &QTimer::timeout, this, [this] { tickFaceTurn(state_); });
}
