#include "ScreenReaderArrival.h"

#include <QApplication>
#include <QMetaObject>
#include <QWidget>

ScreenReaderArrival::ScreenReaderArrival(QWidget* window) : QObject(window), window_(window) {
    QAccessible::installActivationObserver(this);
}

ScreenReaderArrival::~ScreenReaderArrival() {
    QAccessible::removeActivationObserver(this);
}

void ScreenReaderArrival::accessibilityActiveChanged(bool active) {
    // A window that becomes active from now on is told of as it happens.
    if (!active || !window_->isActiveWindow())
        return;
    // Qt says that accessibility is on before it can pass anything on: tell once it can.
    QMetaObject::invokeMethod(
        window_,
        [window = window_] {
            if (!window->isActiveWindow())
                return;
            QAccessible::State activeState;
            activeState.active = true;
            QAccessibleStateChangeEvent activated(window, activeState);
            QAccessible::updateAccessibility(&activated);
            if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == window) {
                QAccessibleEvent focused(focus, QAccessible::Focus);
                QAccessible::updateAccessibility(&focused);
            }
        },
        Qt::QueuedConnection);
}
