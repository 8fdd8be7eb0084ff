#include "GameBoard.h"

#include "ScreenWaits.h"

#include <X11/keysym.h>
#include <chrono>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

namespace {

// The client area, 438 × 440 logical pixels, fills the bottom of the window below the menu
// bar. The controls' places in it come from the game's layout (twips / 15).
constexpr int kClientHeight = 440;
constexpr Box kStartButton{16, 392, 81, 33};
constexpr Box kComputerNumber{16, 208, 33, 36};
constexpr Box kPlayerNumber{16, 248, 33, 36};

// A round start draws for a few milliseconds; this much stillness means it has settled.
constexpr auto kSettled = 30ms;

} // namespace

GameBoard::GameBoard(XConnection& x, const Box& window) : x_(x) {
    const int clientX = window.x;
    const int clientY = window.y + window.height - kClientHeight;
    startButton_ = kStartButton.movedBy(clientX, clientY);
    numberBoxes_ = {kComputerNumber.movedBy(clientX, clientY),
                    kPlayerNumber.movedBy(clientX, clientY)};
}

void GameBoard::learnEnabledButton() {
    enabledButton_ = x_.pixels(startButton_);
}

bool GameBoard::buttonLooksEnabled() {
    return x_.pixels(startButton_) == enabledButton_;
}

int GameBoard::startTurn() {
    constexpr int kTries = 50; // ties come one round in ten
    for (int ties = 0; ties < kTries; ++ties) {
        x_.discardPending();
        x_.pressKey(XK_Escape);
        x_.releaseKey(XK_Escape);
        waitForQuiet(x_, kSettled, 1s);
        if (!buttonLooksEnabled())
            return ties;
    }
    throw std::runtime_error("Escape started no turn in 50 tries: does the window have focus?");
}

bool GameBoard::waitForButtonBack(Clock::duration atMost) {
    const Clock::time_point deadline = Clock::now() + atMost;
    while (!buttonLooksEnabled()) {
        if (Clock::now() >= deadline)
            return false;
        drainUntil(x_, std::min(deadline, Clock::now() + 2ms));
    }
    return true;
}

void GameBoard::endTurn(KeySym arrow) {
    x_.pressKey(arrow);
    drainUntil(x_, Clock::now() + 50ms);
    x_.releaseKey(arrow);
    if (!waitForButtonBack(2s))
        throw std::runtime_error("an arrow key held 50 ms did not end the turn");
    waitForQuiet(x_, kSettled, 1s);
}
