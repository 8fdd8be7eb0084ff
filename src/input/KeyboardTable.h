#pragma once

#include "KeyStateSource.h"

#include <QSet>

// The program's own keyboard state: a table of the keys held, kept by an application-wide
// event filter from the key presses and releases that reach the program. It answers from what
// the program was told, never from the hardware, and only changes between events.
class KeyboardTable : public KeyStateSource {
    Q_OBJECT
public:
    explicit KeyboardTable(QObject* parent = nullptr);

    // Watches every key event of the application and forgets all keys when it loses the
    // keyboard.
    void install();

    std::int16_t keyState(int virtualKey) const override;

    // A key released while another window has the keyboard never reaches us; without this the
    // table would keep it down for good.
    void releaseAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHeld(int key, bool held);

    QSet<int> held_; // Qt key codes
};
