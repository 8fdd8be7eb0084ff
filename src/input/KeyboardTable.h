#pragma once

#include "KeyStateSource.h"

#include <QHash>

// The program's own keyboard state: a table of the arrow keys held (the only keys the game asks
// about), kept by an application-wide
// event filter from the key presses and releases that reach the program. It answers from what
// the program was told, never from the hardware, and only changes between events.
//
// A key can change its meaning while it is down: Shift with keypad 4 under NumLock goes down
// as Left and comes up as 4. So the table is kept by physical key (the native scan code), and
// a key's release takes away whatever its press put in.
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
    void press(quint64 physicalKey, int key);
    void release(quint64 physicalKey);

    QHash<quint64, int> held_; // the arrow each physical key down was pressed as
};
