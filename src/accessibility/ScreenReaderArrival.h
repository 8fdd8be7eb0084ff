#pragma once

#include <QAccessible>
#include <QObject>

class QWidget;

// Tells a screen reader that starts listening after the window has become active what it
// missed: that the window is active, and which control has the focus.
//
// Qt tells a screen reader only of changes. On Linux it learns that one listens by asking the
// desktop's accessibility bus for its address, and on a busy machine the answer can come after
// the window manager has made the window active: the screen reader then hears nothing of the
// window, nor of the first Tab. On Windows Qt starts listening when a screen reader first asks
// the window itself, which that reader is already looking at, so nothing is told there: only
// the other platforms make one.
class ScreenReaderArrival final : public QObject, public QAccessible::ActivationObserver {
public:
    explicit ScreenReaderArrival(QWidget* window); // which owns it
    ~ScreenReaderArrival() override;

    void accessibilityActiveChanged(bool active) override;

private:
    QWidget* const window_;
};
