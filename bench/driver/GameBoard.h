#pragma once

#include "XConnection.h"

#include <vector>

// The game's window as the benchmark looks at it from outside: where the start button and the
// number boxes are, and whether a turn is waiting. The game says nothing to the benchmark; a
// turn waits exactly while the start button stays disabled, and that is seen in its pixels.
class GameBoard {
public:
    GameBoard(XConnection& x, const Box& window);

    // Remembers how the enabled start button looks; call it while no round runs.
    void learnEnabledButton();

    bool buttonLooksEnabled();

    // Presses Escape until a round leaves a turn waiting for an arrow key. A tie gives the
    // button straight back and is tried again. Answers the number of ties.
    int startTurn();

    // Waits for the start button to come back, which it does as soon as no turn runs.
    bool waitForButtonBack(Clock::duration atMost);

    // Ends a waiting turn with a key held long enough for any tick to see it.
    void endTurn(KeySym arrow);

    // Boxes whose own drawing says nothing about a key: the number boxes, where a text cursor
    // may blink.
    const std::vector<Box>& quietBoxes() const { return numberBoxes_; }

private:
    XConnection& x_;
    Box startButton_;
    std::vector<Box> numberBoxes_;
    std::vector<unsigned long> enabledButton_;
};
