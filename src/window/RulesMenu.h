#pragma once

class QMenu;
class QMenuBar;

// The rules of the game, one line per item, under the title 「説明」. The items are text to
// read: choosing one closes the menu and does nothing else. The captions keep no access key.
QMenu* addRulesMenu(QMenuBar* menuBar);
