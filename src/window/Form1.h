#pragma once

#include "AutoSizeLabel.h"
#include "PictureBox.h"
#include "Timer.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <array>
#include <optional>

// The game's one window: a plain form of controls with their start-up settings. It holds no
// rules; the game's handlers drive its controls, and what they show is the state of a round.
//
// The controls are members in the order the window creates them, so the language itself keeps
// that order (it decides the tab chain's default and which face lies on top).
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);

    // Delivers Load, then shows the window with the focus in the player's number box.
    void open();

private:
    QWidget* const client_; // the client area below the menu bar; every control's parent

public:
    Timer* const T1; // finger turn
    Timer* const T3; // gives the start button back
    Timer* const T2; // face turn
    QPushButton* const C1;
    QLineEdit* const Text2;              // the computer's digit
    QLineEdit* const Text1;              // the player's digit
    AutoSizeLabel* const L2;             // the player's role
    AutoSizeLabel* const L1;             // the call
    const std::array<PictureBox*, 4> I2; // hands: left, up, right, down
    const std::array<PictureBox*, 5> I1; // faces: right, left, down, up, front
    QMenu* const zx;                     // the rules

    // The computer's last drawn direction, 1 to 4; empty until a turn has drawn one.
    std::optional<float> CpuDir;

Q_SIGNALS:
    void Load();
};
