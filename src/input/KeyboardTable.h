#pragma once

#include "KeyStateSource.h"

#include <QHash>

class QKeyEvent;

// The program's own keyboard state: a table of the arrow keys held (the only keys the game asks
// about), kept by an application-wide event filter from the key presses and releases that reach
// the program's controls, and by the slides of fingers and of the mouse across the board, which
// hold arrows as keys do (PointerSlides). It answers from what the program was told, never from
// the hardware, and only changes between events.
//
// A key can change its meaning while it is down: Shift with keypad 4 under NumLock goes down
// as Left and comes up as 4. So the table is kept by physical key (the native scan code), and
// a key's release takes away whatever its press put in.
//
// A key may reach the controls late, after keys and clicks that came from the window system
// after it. With a screen reader listening, Qt's accessibility bridge on Linux holds each key
// back until the screen reader has said whether it takes the key, while a shortcut (Escape,
// which starts a round) acts the moment its key comes, and a click is never held. So the table
// also hears each key as the window system delivers it, before anything can hold it back
// (KeyboardApplication tells it): a release counts from then on, and a press that reaches the
// controls after the window system said the key went up again counts for nothing. A round that
// Escape starts thus sees only the arrows held when it starts, in whatever order the held keys
// then come; and a key the screen reader takes for itself never reaches the controls, so it is
// not held.
class KeyboardTable : public KeyStateSource {
    Q_OBJECT
public:
    explicit KeyboardTable(QObject* parent = nullptr);

    // Watches every key event that reaches the application's controls, and forgets all keys
    // when the application loses the keyboard.
    void install();

    // A key event as the window system delivers it, before any part of the program has had it.
    void hearFromWindowSystem(const QKeyEvent& event);

    std::int16_t keyState(int virtualKey) const override;

    // A key released while another window has the keyboard never reaches us; without this the
    // table would keep it down for good. Slides are left held: their ends always reach us.
    void releaseAll();

    // An arrow key (by virtual-key code) held by a slide of a finger or the mouse (PointerSlides)
    // rather than by a key, from the first call until the second: to the game it is that key
    // held. Each slide has a name of its own; two slides the same way hold the key until both
    // have let go.
    void holdForSlide(quint64 slide, int virtualKey);
    void letGoOfSlide(quint64 slide);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void press(quint64 physicalKey, int key);
    void release(quint64 physicalKey);

    QHash<quint64, int> held_;   // the arrow each physical key down was pressed as
    QHash<quint64, int> slides_; // the arrow each slide holds
    // Whether the window system last said each key it told of was down; a key goes up here too
    // when the keyboard goes to another window.
    QHash<quint64, bool> downInWindowSystem_;
};
