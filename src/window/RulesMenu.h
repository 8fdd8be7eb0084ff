#pragma once

class QMenu;
class QMenuBar;

// The rules of the game, one line per item. The items are text to read: choosing one closes
// the menu and does nothing else.
QMenu* addRulesMenu(QMenuBar* menuBar);
