#include "PointerSlides.h"

#include "KeyboardTable.h"
#include "SlideDirection.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWidget>
#include <QWindow>

namespace {

// A slide's lift, on its way to the keyboard state behind the ticks asked for before it.
class LiftEvent final : public QEvent {
public:
    static inline const Type kType = static_cast<Type>(registerEventType());
    explicit LiftEvent(quint64 name) : QEvent(kType), name(name) {}
    const quint64 name;
};

bool isMouseEvent(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
           type == QEvent::MouseButtonRelease;
}

bool isTouchEvent(QEvent::Type type) {
    return type == QEvent::TouchBegin || type == QEvent::TouchUpdate || type == QEvent::TouchEnd ||
           type == QEvent::TouchCancel;
}

} // namespace

PointerSlides::PointerSlides(KeyboardTable& keys, QWidget* board) : keys_(keys), board_(board) {
    qApp->installEventFilter(this);
}

bool PointerSlides::eventFilter(QObject* watched, QEvent* event) {
    // The window system's events reach a window before any of its widgets.
    if (!watched->isWindowType() || !board_)
        return false;
    const QEvent::Type type = event->type();
    if (isTouchEvent(type))
        followFingers(watched, *static_cast<const QTouchEvent*>(event));
    else if (isMouseEvent(type))
        followMouse(watched, *static_cast<const QMouseEvent*>(event));
    return false;
}

void PointerSlides::followFingers(const QObject* window, const QTouchEvent& event) {
    const qint64 device = event.pointingDevice()->systemId();
    if (event.type() == QEvent::TouchCancel) {
        // The window system took the fingers back: each is lifted.
        for (auto finger = fingers_.begin(); finger != fingers_.end();) {
            if (finger.key().first == device) {
                end(*finger);
                finger = fingers_.erase(finger);
            } else {
                ++finger;
            }
        }
        return;
    }
    for (const QEventPoint& point : event.points()) {
        const QPair<qint64, int> key{device, point.id()};
        switch (point.state()) {
        case QEventPoint::State::Pressed:
            if (const std::optional<Slide> began = begin(window, point.globalPosition()))
                fingers_.insert(key, *began);
            break;
        case QEventPoint::State::Released:
            if (const auto finger = fingers_.constFind(key); finger != fingers_.cend()) {
                end(*finger);
                fingers_.erase(finger);
            }
            break;
        default:
            if (const auto finger = fingers_.find(key); finger != fingers_.end())
                slide(*finger, point.globalPosition());
            break;
        }
    }
}

void PointerSlides::followMouse(const QObject* window, const QMouseEvent& event) {
    // Qt makes mouse events of its own from a finger no widget took, and Windows from a finger
    // too: the finger itself is followed already.
    if (event.source() != Qt::MouseEventNotSynthesized)
        return;
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        if (event.button() == Qt::LeftButton && !mouse_)
            mouse_ = begin(window, event.globalPosition());
        break;
    case QEvent::MouseMove:
        if (mouse_ && (event.buttons() & Qt::LeftButton))
            slide(*mouse_, event.globalPosition());
        break;
    default:
        // Wherever the release goes (a menu opened meanwhile takes the mouse), it ends the slide.
        if (mouse_ && event.button() == Qt::LeftButton) {
            end(*mouse_);
            mouse_.reset();
        }
        break;
    }
}

std::optional<PointerSlides::Slide> PointerSlides::begin(const QObject* window, QPointF at) const {
    const QWidget* top = board_->window();
    const bool onTheBoard = window == top->windowHandle() &&
                            board_->rect().contains(board_->mapFromGlobal(at).toPoint());
    if (!onTheBoard || QApplication::activePopupWidget())
        return std::nullopt;
    return Slide{at, std::nullopt};
}

void PointerSlides::slide(Slide& slide, QPointF to) {
    if (slide.name)
        return; // an arrow, once chosen, is held until the lift
    if (const std::optional<int> arrow = arrowForSlide(slide.from, to)) {
        slide.name = ++lastName_;
        keys_.holdForSlide(*slide.name, *arrow);
    }
}

void PointerSlides::end(const Slide& slide) {
    if (slide.name)
        QCoreApplication::postEvent(this, new LiftEvent(*slide.name), Qt::LowEventPriority);
}

void PointerSlides::customEvent(QEvent* event) {
    if (event->type() == LiftEvent::kType)
        keys_.letGoOfSlide(static_cast<const LiftEvent*>(event)->name);
}
