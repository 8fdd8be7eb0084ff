#include "TurnTicks.h"

#include "Captions.h"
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
    const QString& role;
    ControlTimer* ownTimer;
    std::span<PictureBox* const> computerPictures; // by the computer's direction - 1
    std::span<PictureBox* const> playerPictures;
    // The player's picture for each arrow key, in the keys' reading order: down, right, up,
    // left. Each key shows a picture of its own direction.
    std::array<int, 4> playerPictureForKey;
};

TurnSides fingerTurn(GameWindow& window) {
    return {.role = kFingerRole,
            .ownTimer = window.fingerTurnTimer,
            .computerPictures = window.faces,
            .playerPictures = window.hands,
            .playerPictureForKey = {HandDown, HandRight, HandUp, HandLeft}};
}

TurnSides faceTurn(GameWindow& window) {
    return {.role = kFaceRole,
            .ownTimer = window.faceTurnTimer,
            .computerPictures = window.hands,
            .playerPictures = window.faces,
            .playerPictureForKey = {FaceDown, FaceRight, FaceUp, FaceLeft}};
}

// Every tick shows the player's role. The turn waits until a tick finds an arrow key held: that
// tick draws the computer's direction, ends the turn, calls 「ホイ!」 and shows the computer's
// picture and the player's for every arrow key held. A waiting tick shows no picture: the round
// start left the front face alone, and the computer has no direction before its own draw.
TurnTick tick(GameState& game, const TurnSides& turn) {
    GameWindow& window = game.window;
    window.roleLabel->setCaption(turn.role);
    if (!anyArrowKeyHeld(game.keys))
        return TurnTick::Waiting;

    const int computerDirection = directionFrom(game.random.next());
    window.faces[FaceFront]->setVisible(false);
    turn.ownTimer->setEnabled(false);
    window.callLabel->setCaption(kCallAtArrow);

    PictureBox* computerPicture =
        turn.computerPictures[static_cast<std::size_t>(computerDirection - 1)];
    computerPicture->showAs(PictureBox::Owner::Computer);

    // Within one tick the keyboard state cannot change: these are the keys that ended the turn.
    std::vector<const PictureBox*> playerPictures;
    for (std::size_t order = 0; order < kArrowKeysInReadingOrder.size(); ++order) {
        if (isKeyHeld(game.keys, kArrowKeysInReadingOrder[order])) {
            PictureBox* playerPicture = turn.playerPictures[turn.playerPictureForKey[order]];
            playerPicture->showAs(PictureBox::Owner::Player);
            playerPictures.push_back(playerPicture);
        }
    }
    announceTurnEnd(window, computerPicture, playerPictures);
    return TurnTick::Ended;
}

} // namespace

TurnTick tickFingerTurn(GameState& game) {
    return tick(game, fingerTurn(game.window));
}

TurnTick tickFaceTurn(GameState& game) {
    return tick(game, faceTurn(game.window));
}
