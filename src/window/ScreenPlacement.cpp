#include "ScreenPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// One axis: the start of a span of the given length, moved into [first, first + room).
int startWithin(int start, int length, int first, int room) {
    if (length >= room)
        return first;
    return std::clamp(start, first, first + room - length);
}

void placeNow(QWidget* window, const QPoint& place) {
    const QScreen* screen = QGuiApplication::screenAt(place);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window->move(
        placeWithin(QRect(place, window->frameGeometry().size()), screen->availableGeometry()));
}

// Places the window once more when its first move shows a frame around it, then goes.
class PlaceWithFrame : public QObject {
public:
    PlaceWithFrame(QWidget* window, const QPoint& place)
        : QObject(window), window_(window), place_(place) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Move && window_->windowHandle() &&
            !window_->windowHandle()->frameMargins().isNull()) {
            placeNow(window_, place_);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* const window_;
    const QPoint place_;
};

} // namespace

QPoint placeWithin(const QRect& window, const QRect& available) {
    return {startWithin(window.x(), window.width(), available.x(), available.width()),
            startWithin(window.y(), window.height(), available.y(), available.height())};
}

void placeOnScreen(QWidget* window, const QPoint& place) {
    window->ensurePolished();
    if (window->layout())
        window->layout()->activate(); // the window takes its final size when its layout runs
    placeNow(window, place);
    new PlaceWithFrame(window, place);
}
