#pragma once

#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <optional>

class KeyboardTable;
class QMouseEvent;
class QTouchEvent;
class QWidget;

// Arrow keys held with a finger, or with the mouse and its left button: a finger put on the
// board (the window's client area) and slid past a small threshold along its main axis holds
// that arrow in the program's own keyboard state for as long as it stays down, and lifting it
// lets the arrow go. Every finger slides on its own: two fingers two ways hold two arrows. To the
// game a slide is a key held; everything it does with keys it does with slides.
//
// The slides are read from the touch and mouse events that reach the board's window, as the
// window system delivers them (an application-wide event filter): Qt's own mouse presses made up
// from a finger's touch are not slides of the mouse. A press that begins off the board (the menu
// bar, the title bar) or while a menu is open is no slide: it belongs to what it landed on.
//
// A slide shorter than a tick still ends a waiting turn: its lift reaches the keyboard state only
// after every tick asked for before it (at the same low priority, after them), so the tick that
// its arrow asked for sees it held. A slide that ended before a round started holds nothing when
// the round's first tick comes, since that tick is asked for after the lift.
class PointerSlides final : public QObject {
public:
    PointerSlides(KeyboardTable& keys, QWidget* board);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    struct Slide {
        QPointF from;                // where it went down, on the screen
        std::optional<quint64> name; // its name in the keyboard state, once it holds an arrow
    };

    void followFingers(const QObject* window, const QTouchEvent& event);
    void followMouse(const QObject* window, const QMouseEvent& event);
    std::optional<Slide> begin(const QObject* window, QPointF at) const;
    void slide(Slide& slide, QPointF to);
    void end(const Slide& slide);

    KeyboardTable& keys_;
    const QPointer<QWidget> board_;
    QHash<QPair<qint64, int>, Slide> fingers_; // by touch device and touch point
    std::optional<Slide> mouse_;
    quint64 lastName_ = 0;
};
