#pragma once

#include <QMainWindow>

class QLabel;

// The least a Qt Widgets program does to show a window like the game's: a main window of a
// fixed size that paints its background and, for each arrow key pressed, repaints one square
// the size of a game picture. The benchmark measures it beside the game as the toolkit's floor.
//
// Given a label it also shows that one line of text where the game has its start button: the
// floor of a window with any text at all, which pays for the font system. Given a face too, the
// label is set in it at the start button's size, so that the font system loads and shapes
// what the game's captions need.
class BareWindow : public QMainWindow {
    Q_OBJECT
public:
    BareWindow(const QSize& size, const QString& label, const QString& face);

    const QString& labelFace() const { return face_; }
    bool labelFaceInstalled() const;

private:
    QLabel* label_ = nullptr;
    QString face_;
};
