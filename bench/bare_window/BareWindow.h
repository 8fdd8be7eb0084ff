#pragma once

#include <QMainWindow>

// The least a Qt Widgets program does to show a window like the game's: a main window of a
// fixed size that paints its background and, for each arrow key pressed, repaints one square
// the size of a game picture. The benchmark measures it beside the game as the toolkit's floor.
class BareWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit BareWindow(const QSize& size);
};
