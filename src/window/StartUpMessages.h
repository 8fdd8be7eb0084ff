#pragma once

#include <QString>

// What the game says to its player before the window is up, where the player will see it.

// The game cannot start: "yubikao: <reason>" on standard error and, on Windows, where a player
// who starts the game from Explorer never sees standard error, the same sentence in a message
// box, which the player dismisses before the game exits.
void reportStartUpError(const QString& reason);

// Something the player should know that does not stop the game: standard error, and on Windows
// also the debugger output that tools such as DebugView show. Never a box in the player's way.
void reportNotice(const QString& notice);
