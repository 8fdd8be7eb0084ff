#include "TurnTicks.h"

#include "Draws.h"
#include "GameState.h"
#include "RandomSource.h"
#include "RoundNews.h"
#include "input/HeldKeys.h"
#include "input/VirtualKeys.h"
#include "window/GameWindow.h"

#include <span>
#include <vector>

namespace {

// The two turns are one list of steps; this is all that differs between them.
struct TurnSides {
    QString role;
    ControlTimer* ownTimer;
    std::span<PictureBox* const> computerPictures;
    std::span<PictureBox* const> playerPictures;
    bool hidesOtherComputerPictures;
    // The player's picture for each arrow key, in the keys' reading order: down, right, up,
    // left. Each key shows a picture of its own direction.
    std::array<int, 4> playerPictureForKey;
};

TurnSides fingerTurn(GameWindow& window) {
    return {.role = fingerTurnRole(),
            .ownTimer = window.fingerTurnTimer,
            .computerPictures = window.faces,
            .playerPictures = window.hands,
            .hidesOtherComputerPictures = false,
            .playerPictureForKey = {HandDown, HandRight, HandUp, HandLeft}};
}

TurnSides faceTurn(GameWindow& window) {
    return {.role = faceTurnRole(),
            .ownTimer = window.faceTurnTimer,
            .computerPictures = window.hands,
            .playerPictures = window.faces,
            .hidesOtherComputerPictures = true,
            .playerPictureForKey = {FaceDown, FaceRight, FaceUp, FaceLeft}};
}

// Shows a picture, and tells a screen reader whose it is in this turn.
void show(PictureBox* picture, const QString& whose) {
    if (picture->accessibleDescription() != whose)
        picture->setAccessibleDescription(whose);
    picture->setVisible(true);
}

void tick(GameState& game, const TurnSides& turn) {
    GameWindow& window = game.window;
    window.roleLabel->setCaption(turn.role);

    const bool answered = anyArrowKeyHeld(game.keys);
    if (answered) {
        game.computerDirection = directionFrom(game.random.next());
        window.faces[FaceFront]->setVisible(false);
        turn.ownTimer->setEnabled(false);
        window.callLabel->setCaption(QStringLiteral("ホイ!"));
    }

    std::vector<const PictureBox*> shownPictures;
    if (game.computerDirection) {
        const auto shown = static_cast<std::size_t>(*game.computerDirection - 1);
        show(turn.computerPictures[shown], QStringLiteral("コンピューター"));
        shownPictures.push_back(turn.computerPictures[shown]);
        if (turn.hidesOtherComputerPictures) {
            for (std::size_t index = 0; index < turn.computerPictures.size(); ++index) {
                if (index != shown)
                    turn.computerPictures[index]->setVisible(false);
            }
        }
    }

    // Every held key shows its picture; within one tick the keyboard state cannot change, so
    // these are exactly the keys that ended the turn.
    for (std::size_t order = 0; order < kArrowKeysInReadingOrder.size(); ++order) {
        if (isKeyHeld(game.keys, kArrowKeysInReadingOrder[order])) {
            PictureBox* playerPicture = turn.playerPictures[turn.playerPictureForKey[order]];
            show(playerPicture, QStringLiteral("あなた"));
            shownPictures.push_back(playerPicture);
        }
    }

    // The tick that ends the turn is its only one to change the board; it alone is spoken.
    if (answered)
        announceTurnEnd(window, shownPictures);
}

} // namespace

QString fingerTurnRole() {
    return QStringLiteral("指");
}

QString faceTurnRole() {
    return QStringLiteral("顔");
}

void tickFingerTurn(GameState& game) {
    tick(game, fingerTurn(game.window));
}

void tickFaceTurn(GameState& game) {
    tick(game, faceTurn(game.window));
}
