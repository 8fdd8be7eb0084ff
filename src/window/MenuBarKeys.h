#pragma once

class QMenu;
class QMenuBar;

// The menu bar is reached from the keyboard as on the desktop the game comes from: F10 opens
// the rules. (Alt pressed and released alone gives the menu bar the keyboard, from where Down or
// Return opens them and Escape gives the keyboard back: the application's style sees to that.)
void reachMenuBarFromKeyboard(QMenuBar* menuBar, QMenu* rulesMenu);
