#pragma once

#include "PlayerSentence.h"

#include <QString>

// What the player is told when the game cannot start, or starts without something it needs.
//
// Until the window system is up, Qt's messages are held back: when it cannot start, Qt would
// print a page of plugin advice and dump core, where one clear line and a failure status serve a
// player better. That line quotes the first thing Qt's platform plugins said. Once the
// application exists, Qt's own handler is back: it gets the held messages, then every later one,
// and sends them where Qt means them to go (standard error; on Windows without a console, the
// debugger output).

// Holds Qt's messages back from now until releaseQtMessages(), and turns a window system that
// cannot start into one sentence and exit status 1.
void holdQtMessagesDuringStartUp();
void releaseQtMessages();

// A reason the game cannot go on ("cannot open the game window: ..."), or a notice the player
// should see although the game plays ("no Japanese ... face is installed ..."), each one line
// on standard error, in English, and where the platform shows it (platform::showStartUpError).
void reportStartUpError(const PlayerSentence& sentence);
void reportNotice(const QString& sentence);

// The game window cannot open: something it is made of is missing or broken.
PlayerSentence cannotOpenTheWindow(const PlayerSentence& because);
