#pragma once

#include "AutoSizeLabel.h"
#include "ControlTimer.h"
#include "PictureBox.h"
#include "accessibility/Announcer.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <array>

// Indices into GameWindow::faces: the face turned to the viewer's right, to the left, looking
// down, looking up, and the front face.
enum FacePicture { FaceRight, FaceLeft, FaceDown, FaceUp, FaceFront };
// Indices into GameWindow::hands, clockwise from the hand pointing left.
enum HandPicture { HandLeft, HandUp, HandRight, HandDown };

// The game's one window: a plain form of controls with their start-up settings. It holds no
// rules; the game drives its controls, and what they show is the state of a round.
//
// The controls are members in the order the window creates them, so the language itself keeps
// that order (it decides the tab chain's default and which face lies on top). Each control's
// object name is the short name automation finds it by ("C1", "Text1", "I1(4)" ...).
class GameWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit GameWindow(QWidget* parent = nullptr);

    // Announces loaded(), then shows the window at its place, or moved just enough to be seen
    // whole where that place would put any of it off the screen. On a screen too small to show
    // it whole, the digits and the start button stay on the screen, and the title bar goes off
    // its top no further than that needs. The focus is in the player's number box from the
    // window's making on.
    void open();

    // Whether a picture is seen: it is shown, and no shown picture lies over it. Only the faces
    // share a box.
    bool isSeen(const PictureBox* picture) const;

private:
    QWidget* const clientArea_; // below the menu bar; every control's parent

public:
    ControlTimer* const fingerTurnTimer;  // ticks while the player points a hand
    ControlTimer* const startButtonTimer; // gives the start button back whenever no turn runs
    ControlTimer* const faceTurnTimer;    // ticks while the player turns the face
    QPushButton* const startButton;
    QLineEdit* const computerDigitBox;      // the upper box
    QLineEdit* const playerDigitBox;        // the lower box
    AutoSizeLabel* const roleLabel;         // the player's role: finger or face
    AutoSizeLabel* const callLabel;         // the call: "あっちむいて", then "ホイ!"
    const std::array<PictureBox*, 4> hands; // by HandPicture
    const std::array<PictureBox*, 5> faces; // by FacePicture
    QMenu* const rulesMenu;
    Announcer* const announcer; // says to a screen reader what changed away from the focus

Q_SIGNALS:
    // The window and all its controls exist with their start-up settings; it is not shown yet.
    void loaded();
};
