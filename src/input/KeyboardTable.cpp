#include "KeyboardTable.h"

#include "VirtualKeys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

// What a key that is down reads as: bit 0x80 and every bit above it.
constexpr std::int16_t kDownState = static_cast<std::int16_t>(0xFF80);

int qtKeyFor(int virtualKey) {
    switch (virtualKey) {
    case kLeftArrowKey:
        return Qt::Key_Left;
    case kUpArrowKey:
        return Qt::Key_Up;
    case kRightArrowKey:
        return Qt::Key_Right;
    case kDownArrowKey:
        return Qt::Key_Down;
    case 0x08:
        return Qt::Key_Backspace;
    case 0x09:
        return Qt::Key_Tab;
    case 0x0D:
        return Qt::Key_Return;
    case 0x1B:
        return Qt::Key_Escape;
    case 0x20:
        return Qt::Key_Space;
    default:
        break;
    }
    // Digits and letters share their codes with Qt's keys.
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return virtualKey;
    return Qt::Key_unknown;
}

bool isArrowKey(int qtKey) {
    return qtKey == Qt::Key_Left || qtKey == Qt::Key_Up || qtKey == Qt::Key_Right ||
           qtKey == Qt::Key_Down;
}

bool isMenu(const QObject* object) {
    return qobject_cast<const QMenu*>(object) || qobject_cast<const QMenuBar*>(object);
}

} // namespace

KeyboardTable::KeyboardTable(QObject* parent) : KeyStateSource(parent) {}

void KeyboardTable::install() {
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive)
                    releaseAll();
            });
}

std::int16_t KeyboardTable::keyState(int virtualKey) const {
    const int key = qtKeyFor(virtualKey);
    return key != Qt::Key_unknown && held_.contains(key) ? kDownState : 0;
}

void KeyboardTable::releaseAll() {
    if (held_.isEmpty())
        return;
    held_.clear();
    Q_EMIT changed();
}

void KeyboardTable::setHeld(int key, bool held) {
    const bool wasHeld = held_.contains(key);
    if (held == wasHeld)
        return;
    if (held)
        held_.insert(key);
    else
        held_.remove(key);
    Q_EMIT changed();
}

bool KeyboardTable::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    const auto* keyEvent = static_cast<const QKeyEvent*>(event);
    const int key = keyEvent->key();
    if (type == QEvent::KeyPress)
        setHeld(key, true);
    else if (!keyEvent->isAutoRepeat()) // a held key repeats as release/press pairs
        setHeld(key, false);
    // The arrow keys are the game's: they must not also walk the focus round the controls.
    // An open menu still takes them for its own navigation.
    return isArrowKey(key) && !isMenu(watched);
}
