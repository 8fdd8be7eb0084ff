#pragma once

#include <QString>

// Where a Windows player sees what the game says, since a program started from Explorer has no
// standard error to read.

// A message box under the game's name, which the player dismisses.
void showErrorBox(const QString& text);

// The debugger output, which tools such as DebugView show: for a notice that must not stop
// anyone.
void sendToDebugOutput(const QString& sentence);
