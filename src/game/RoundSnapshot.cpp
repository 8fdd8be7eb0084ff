/*
 * Copies the state of a round out of the window's controls into a plain value, so that two moments
 * can be compared with ==.
 */
#include "RoundSnapshot.h"

#include "GameState.h"
#include "window/GameWindow.h"

RoundSnapshot RoundSnapshot::of(const GameState& game) {
    const GameWindow& window = game.window;
    RoundSnapshot snapshot;
    snapshot.playerDigit = window.playerDigitBox->text();
    snapshot.computerDigit = window.computerDigitBox->text();
    snapshot.call = window.callLabel->caption();
    snapshot.role = window.roleLabel->caption();
    // One bit runs on through both loops, so the hands follow the faces: the first face is 1, the
    // second 2, and after n faces the first hand is 1 << n.
    unsigned bit = 1;
    for (const PictureBox* face : window.faces) {
        // isHidden() tells the picture's own state; isVisible() would also be false while the
        // window itself is not shown.
        if (!face->isHidden())
            snapshot.visiblePictures |= bit;
        bit <<= 1;
    }
    for (const PictureBox* hand : window.hands) {
        if (!hand->isHidden())
            snapshot.visiblePictures |= bit;
        bit <<= 1;
    }
    snapshot.startButtonEnabled = window.startButton->isEnabled();
    snapshot.fingerTurnRunning = window.fingerTurnTimer->isEnabled();
    snapshot.faceTurnRunning = window.faceTurnTimer->isEnabled();
    snapshot.computerDirection = game.computerDirection;
    return snapshot;
}
