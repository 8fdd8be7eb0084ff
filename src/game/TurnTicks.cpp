#include "TurnTicks.h"

#include "Draws.h"
#include "GameContext.h"
#include "RandomSource.h"
#include "input/HeldKeys.h"
#include "input/VirtualKeys.h"
#include "window/Form1.h"

#include <span>

namespace {

// The two turns are one list of steps; this is all that differs between them.
struct TurnSides {
    QString role;
    Timer* ownTimer;
    std::span<PictureBox* const> computerPictures;
    std::span<PictureBox* const> playerPictures;
    bool hidesOtherComputerPictures;
    // The player's picture for each arrow key, in the keys' reading order: down, right, up,
    // left. Each key shows a picture of its own direction.
    std::array<int, 4> playerPictureForKey;
};

TurnSides fingerTurn(Form1& form) {
    return {QStringLiteral("指"), form.T1, form.I1, form.I2, false, {3, 2, 1, 0}};
}

TurnSides faceTurn(Form1& form) {
    return {QStringLiteral("顔"), form.T2, form.I2, form.I1, true, {2, 0, 3, 1}};
}

// CpuDir as a picture index, if it holds one of the four directions.
std::optional<int> drawnPicture(const std::optional<float>& cpuDir) {
    for (int direction = 1; direction <= 4; ++direction) {
        if (cpuDir == static_cast<float>(direction))
            return direction - 1;
    }
    return std::nullopt;
}

void tick(GameContext& game, const TurnSides& turn) {
    Form1& form = game.form;
    form.L2->setCaption(turn.role);

    if (AnyArrowKeyHeld(game.keys)) {
        form.CpuDir = directionFrom(game.random.next());
        form.I1[4]->setVisible(false);
        turn.ownTimer->setEnabled(false);
        form.L1->setCaption(QStringLiteral("ホイ!"));
    }

    if (const std::optional<int> shown = drawnPicture(form.CpuDir)) {
        turn.computerPictures[*shown]->setVisible(true);
        if (turn.hidesOtherComputerPictures) {
            for (std::size_t index = 0; index < turn.computerPictures.size(); ++index) {
                if (static_cast<int>(index) != *shown)
                    turn.computerPictures[index]->setVisible(false);
            }
        }
    }

    // Every held key shows its picture; within one tick the keyboard state cannot change, so
    // these are exactly the keys that ended the turn.
    for (std::size_t order = 0; order < kArrowKeysInReadingOrder.size(); ++order) {
        if (IsKeyHeld(game.keys, kArrowKeysInReadingOrder[order]))
            turn.playerPictures[turn.playerPictureForKey[order]]->setVisible(true);
    }
}

} // namespace

void T1_Timer(GameContext& game) {
    tick(game, fingerTurn(game.form));
}

void T2_Timer(GameContext& game) {
    tick(game, faceTurn(game.form));
}
