#pragma once

#include "startup/PlayerSentence.h"
#include "window/JapaneseFonts.h"

#include <QList>
#include <QString>
#include <optional>

class GameWindow;

// What differs between the systems the game plays on: a Linux desktop (X11 or Wayland), Windows,
// and a page in a web browser. Each has a folder of its own beside this file (linux/, windows/,
// web/) and CMake compiles exactly one, as Qt keeps its own platforms apart; everything else is
// the same everywhere. main() calls these in the order they stand here.
namespace platform {

// Before Qt starts, with the process as it was started: readies what Qt reads as it starts, and
// says why the game cannot start where that is known before Qt tries.
std::optional<PlayerSentence> beforeQtStarts();

// Once the application exists and before the window is made: what a desktop gives the game by
// itself and this platform has to lend it.
void afterQtStarts();

// Why no window system could start, for the player: what chose it and names its display. What Qt
// tried is Qt's to say, and the player reads its words too (cannotOpenTheWindow).
PlayerSentence windowSystemFailure();

// A reason the game cannot go on, and a notice the player should see although the game plays
// ("no Japanese ... face is installed ..."): each on standard error, and where this platform's
// player reads it besides, never in the way of a game that plays.
void reportStartUpError(const PlayerSentence& sentence);
void reportNotice(const QString& sentence);

// What brings the kinds of Japanese face that are missing, as the end of the notice that says
// they are.
QString howToGetJapaneseFaces(const QList<FontKind>& missing);

// The window is open and shown: what this platform asks more of it.
void windowOpened(GameWindow& window);

// The game is over with this exit status, its window closed; Qt is still up.
void beforeQtEnds(int exitCode);

} // namespace platform
