#pragma once

#include <QString>
#include <span>

class GameWindow;
class PictureBox;

// What a player who follows the round by ear hears of it, through the window's announcer: what
// a sighted player sees change, said once when it changes, never on a tick that changes nothing.

// After the start: both digits, then the player's role and the call, or that the round is a
// tie when role is empty.
void announceRoundStart(GameWindow& window, const QString& role);

// When the player's arrow ends the turn: the call, then the pictures the turn showed that are
// seen, the computer's first. Each picture says whose it is and what it shows.
void announceTurnEnd(GameWindow& window, std::span<const PictureBox* const> shownPictures);
