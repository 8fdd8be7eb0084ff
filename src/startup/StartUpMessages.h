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

// Holds Qt's messages back from now until releaseQtMessages(). Should no window system start,
// cannotStart is called with the first thing Qt's platform plugins said (empty when they said
// nothing), to tell the player, and the game ends with exit status 1.
void holdQtMessagesDuringStartUp(void (*cannotStart)(const QString& qtSaid));
void releaseQtMessages();

// The game window cannot open: something it is made of is missing or broken ("cannot open the
// game window: ..."), and what Qt said of it, when it said something.
PlayerSentence cannotOpenTheWindow(const PlayerSentence& because, const QString& qtSaid = {});

// A line on standard error, where a player on any platform may read what the game says:
// "yubikao: " and the sentence, in English.
void printForThePlayer(const QString& sentence);
