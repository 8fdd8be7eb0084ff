#include "KeyboardTable.h"

#include "VirtualKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <algorithm>

namespace {

// What a key that is down reads as: bit 0x80 and every bit above it.
constexpr std::int16_t kDownState = static_cast<std::int16_t>(0xFF80);

// The game asks for the arrow keys alone, so the table keeps those.
int arrowKeyFor(int virtualKey) {
    switch (virtualKey) {
    case kLeftArrowKey:
        return Qt::Key_Left;
    case kUpArrowKey:
        return Qt::Key_Up;
    case kRightArrowKey:
        return Qt::Key_Right;
    case kDownArrowKey:
        return Qt::Key_Down;
    default:
        return Qt::Key_unknown;
    }
}

bool isArrowKey(int qtKey) {
    return qtKey == Qt::Key_Left || qtKey == Qt::Key_Up || qtKey == Qt::Key_Right ||
           qtKey == Qt::Key_Down;
}

// An open menu, or the menu bar once the keyboard has reached it, moves its highlight with
// the arrow keys. The key reaches the menu's window before the menu itself.
bool menuTakesTheArrowKeys() {
    return QApplication::activePopupWidget() != nullptr ||
           qobject_cast<const QMenuBar*>(QApplication::focusWidget()) != nullptr;
}

// The key a key event comes from: its scan code. Events made up by the program itself carry no
// code at all; each of their meanings is then a key of its own.
quint64 physicalKeyOf(const QKeyEvent& event) {
    constexpr quint64 kNoCode = quint64{1} << 32;
    const quint32 code = event.nativeScanCode();
    return code != 0 ? code : kNoCode | static_cast<quint32>(event.key());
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
    const int key = arrowKeyFor(virtualKey);
    const auto holds = [key](const QHash<quint64, int>& table) {
        return std::find(table.cbegin(), table.cend(), key) != table.cend();
    };
    return key != Qt::Key_unknown && (holds(held_) || holds(slides_)) ? kDownState : 0;
}

void KeyboardTable::holdForSlide(quint64 slide, int virtualKey) {
    const int key = arrowKeyFor(virtualKey);
    if (key == Qt::Key_unknown)
        return;
    slides_.insert(slide, key);
    Q_EMIT changed();
}

void KeyboardTable::letGoOfSlide(quint64 slide) {
    if (slides_.remove(slide) != 0)
        Q_EMIT changed();
}

void KeyboardTable::hearFromWindowSystem(const QKeyEvent& event) {
    const quint64 physicalKey = physicalKeyOf(event);
    if (event.type() == QEvent::KeyPress) {
        downInWindowSystem_.insert(physicalKey, true);
    } else if (event.type() == QEvent::KeyRelease && !event.isAutoRepeat()) {
        downInWindowSystem_.insert(physicalKey, false);
        release(physicalKey);
    }
}

void KeyboardTable::releaseAll() {
    // A press still on its way from before counts for nothing either.
    for (bool& down : downInWindowSystem_)
        down = false;
    if (held_.isEmpty())
        return;
    held_.clear();
    Q_EMIT changed();
}

void KeyboardTable::press(quint64 physicalKey, int key) {
    // The window system has said since that the key went up: this press comes late. (A key it
    // never told of was pressed by the program itself.)
    if (!downInWindowSystem_.value(physicalKey, true))
        return;
    // A key that goes down as no arrow holds none, also when it went down as one before.
    if (!isArrowKey(key)) {
        release(physicalKey);
        return;
    }
    const auto found = held_.constFind(physicalKey);
    if (found != held_.cend() && *found == key)
        return; // held already: an auto-repeat
    held_.insert(physicalKey, key);
    Q_EMIT changed();
}

void KeyboardTable::release(quint64 physicalKey) {
    if (held_.remove(physicalKey) != 0)
        Q_EMIT changed();
}

bool KeyboardTable::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride) {
        // Before a key goes down the focused control is asked whether it takes the key itself
        // or lets it be a shortcut; a number box weighs it against every editing key it knows.
        // The arrow keys are the game's: taken here, at once.
        if (!isArrowKey(static_cast<const QKeyEvent*>(event)->key()) || menuTakesTheArrowKeys())
            return false;
        event->accept();
        return true;
    }
    // A key goes from the window system to a window, which hands it to its focused control.
    // Only what reaches the control has passed every filter of the application's, the
    // accessibility bridge's among them.
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType())
        return false;
    const auto* keyEvent = static_cast<const QKeyEvent*>(event);
    const int key = keyEvent->key();
    if (type == QEvent::KeyPress)
        press(physicalKeyOf(*keyEvent), key);
    else if (!keyEvent->isAutoRepeat()) // a held key repeats as release/press pairs
        release(physicalKeyOf(*keyEvent));
    // The arrow keys are the game's: they must not also walk the focus round the controls.
    return isArrowKey(key) && !menuTakesTheArrowKeys();
}
