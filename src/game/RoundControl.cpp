#include "RoundControl.h"

#include "Draws.h"
#include "GameState.h"
#include "RandomSource.h"
#include "RoundNews.h"
#include "TurnTicks.h"
#include "window/GameWindow.h"

void seedRandomSource(GameState& game) {
    game.random.seedFromClock();
}

void startRound(GameState& game) {
    GameWindow& window = game.window;
    window.playerDigitBox->setText(QString::number(digitFrom(game.random.next())));
    window.computerDigitBox->setText(QString::number(digitFrom(game.random.next())));

    // Each box holds one digit, so the order of the texts is the order of the numbers.
    QString role; // stays empty in a tie
    if (window.playerDigitBox->text() > window.computerDigitBox->text()) {
        window.fingerTurnTimer->setEnabled(true);
        role = fingerTurnRole();
    }
    if (window.playerDigitBox->text() < window.computerDigitBox->text()) {
        window.faceTurnTimer->setEnabled(true);
        role = faceTurnRole();
    }

    window.callLabel->setCaption(QStringLiteral("あっちむいて"));
    window.startButton->setEnabled(false);

    for (int index = FaceRight; index <= FaceUp; ++index)
        window.faces[index]->setVisible(false);
    for (PictureBox* hand : window.hands)
        hand->setVisible(false);
    window.faces[FaceFront]->setVisible(true);
    // A new turn shows no computer picture until its own key tick draws one; the last round's
    // direction would otherwise appear before the player has pressed anything.
    game.computerDirection.reset();

    announceRoundStart(window, role);
}

void giveStartButtonBack(GameState& game) {
    GameWindow& window = game.window;
    if (!window.fingerTurnTimer->isEnabled() && !window.faceTurnTimer->isEnabled())
        window.startButton->setEnabled(true);
}
