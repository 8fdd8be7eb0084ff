#include "ScreenPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// One axis: the start of a span of the given length, moved into [first, first + room). A span
// too long for the room keeps its part from keep to keepEnd in the room, and its own start as
// near the room's as that allows; a part too long as well keeps its start.
int startWithin(int start, int length, int keep, int keepEnd, int first, int room) {
    if (length <= room)
        return std::clamp(start, first, first + room - length);
    return std::max(std::min(first, first + room - keepEnd), first - keep);
}

void placeNow(QWidget* window, const QPoint& place, const QRect& inSight) {
    const QScreen* screen = QGuiApplication::screenAt(place);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // A place is the frame's; the part to keep in sight is measured from inside the frame.
    const QRect frame = window->frameGeometry();
    const QPoint insideFrame = window->geometry().topLeft() - frame.topLeft();
    window->move(placeWithin(QRect(place, frame.size()), screen->availableGeometry(),
                             inSight.translated(insideFrame)));
}

// Places the window once more when its first move shows a frame around it, then goes.
class PlaceWithFrame : public QObject {
public:
    PlaceWithFrame(QWidget* window, const QPoint& place, const QRect& inSight)
        : QObject(window), window_(window), place_(place), inSight_(inSight) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Move && window_->windowHandle() &&
            !window_->windowHandle()->frameMargins().isNull()) {
            placeNow(window_, place_, inSight_);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* const window_;
    const QPoint place_;
    const QRect inSight_;
};

} // namespace

QPoint placeWithin(const QRect& window, const QRect& available, const QRect& inSight) {
    return {startWithin(window.x(), window.width(), inSight.x(), inSight.x() + inSight.width(),
                        available.x(), available.width()),
            startWithin(window.y(), window.height(), inSight.y(), inSight.y() + inSight.height(),
                        available.y(), available.height())};
}

void placeOnScreen(QWidget* window, const QPoint& place,
                   std::initializer_list<const QWidget*> kept) {
    window->ensurePolished();
    // The window takes its final size, and its controls their places, when its layout runs.
    if (window->layout())
        window->layout()->activate();
    QRect inSight;
    for (const QWidget* control : kept)
        inSight |= QRect(control->mapTo(window, QPoint(0, 0)), control->size());
    placeNow(window, place, inSight);
    new PlaceWithFrame(window, place, inSight);
}
