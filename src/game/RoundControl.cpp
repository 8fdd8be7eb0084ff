/*
 * Opens a round and later frees the start button for the next one. startRound enables at most one
 * turn timer and disables the button; giveStartButtonBack enables it again once both turn timers
 * are off, which after a tie is already so at its next tick.
 */
#include "RoundControl.h"

#include "Captions.h"
#include "Draws.h"
#include "GameState.h"
#include "RandomSource.h"
#include "RoundNews.h"
#include "window/GameWindow.h"

#include <optional>

void seedRandomSource(GameState& game) {
    game.random.seedFromClock();
}

void startRound(GameState& game) {
    GameWindow& window = game.window;
    // Separate statements fix the order of the two draws: values 0.73 and then 0.25 give the
    // player 7 and the computer 2.
    const int playerDigit = digitFrom(game.random.next());
    const int computerDigit = digitFrom(game.random.next());
    window.playerDigitBox->setText(QString::number(playerDigit));
    window.computerDigitBox->setText(QString::number(computerDigit));

    // Each box holds one digit, so the order of the texts is the order of the numbers.
    std::optional<QString> role; // none in a tie
    if (window.playerDigitBox->text() > window.computerDigitBox->text()) {
        window.fingerTurnTimer->setEnabled(true);
        role = kFingerRole;
    }
    if (window.playerDigitBox->text() < window.computerDigitBox->text()) {
        window.faceTurnTimer->setEnabled(true);
        role = kFaceRole;
    }

    window.callLabel->setCaption(kCallAtStart);
    window.startButton->setEnabled(false);

    // Clears what the last turn showed, so the front face stands alone until an arrow key ends a
    // turn.
    for (int index = FaceRight; index <= FaceUp; ++index)
        window.faces[index]->setVisible(false);
    for (PictureBox* hand : window.hands)
        hand->setVisible(false);
    window.faces[FaceFront]->setVisible(true);

    // The role is only announced here; roleLabel gets it from the turn's own ticks.
    announceRoundStart(window, playerDigit, computerDigit, role);
}

void giveStartButtonBack(GameState& game) {
    GameWindow& window = game.window;
    if (!window.fingerTurnTimer->isEnabled() && !window.faceTurnTimer->isEnabled())
        window.startButton->setEnabled(true);
}
