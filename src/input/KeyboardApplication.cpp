#include "KeyboardApplication.h"

#include <QKeyEvent>

KeyboardApplication::KeyboardApplication(int& argc, char** argv) : QApplication(argc, argv) {
    keyboard_.install();
}

bool KeyboardApplication::notify(QObject* receiver, QEvent* event) {
    // Only the window system's own key events are spontaneous; whatever a filter held back and
    // sends on later is not.
    const QEvent::Type type = event->type();
    if (event->spontaneous() && (type == QEvent::KeyPress || type == QEvent::KeyRelease))
        keyboard_.hearFromWindowSystem(*static_cast<const QKeyEvent*>(event));
    return QApplication::notify(receiver, event);
}
