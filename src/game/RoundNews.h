#pragma once

#include <QString>
#include <optional>
#include <span>

class GameWindow;
class PictureBox;

// What a player who follows the round by ear hears of it, through the window's announcer: what
// a sighted player sees change, said once when it changes, from what the game decided. Each
// control and picture is named as a screen reader knows it.

// After the start: both digits, then the player's role and the call, or that the round is a
// tie when there is no role.
void announceRoundStart(GameWindow& window, int playerDigit, int computerDigit,
                        const std::optional<QString>& role);

// When the player's arrow ends the turn: the call, the computer's picture, then the player's
// pictures that are seen.
void announceTurnEnd(GameWindow& window, const PictureBox* computerPicture,
                     std::span<const PictureBox* const> playerPictures);
