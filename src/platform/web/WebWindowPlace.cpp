#include "WebWindowFit.h"
#include "window/ScreenPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// One axis of the page: a window that fits stands in its middle. One still too long for it (on a
// page too small for the window at any scale) keeps its start in the page, where its title bar
// and menu bar are.
int startInThePage(int length, int first, int room) {
    return length <= room ? first + (room - length) / 2 : first;
}

// Fits the window to the page and places it once it is shown, its frame known, and again
// whenever it or the page's area for the game changes size (the screen tells of each change).
// A new device pixel ratio, which the fit's steps are counted in, brings the window a Resize
// event as WebPagePixelRatio.cpp places it again. Qt sends a window its Show event before it
// shows it, so the first placing waits for the event loop.
class MiddleKeeper final : public QObject {
public:
    explicit MiddleKeeper(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
        if (QScreen* screen = QGuiApplication::primaryScreen())
            connect(screen, &QScreen::availableGeometryChanged, this, &MiddleKeeper::place,
                    Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ &&
            (event->type() == QEvent::Show || event->type() == QEvent::Resize))
            QMetaObject::invokeMethod(this, &MiddleKeeper::place, Qt::QueuedConnection);
        return false;
    }

private:
    void place() {
        // The widget's own frame geometry lags behind the frame Qt draws in the page; the
        // window's is the page's.
        QWindow* window = window_->windowHandle();
        const QScreen* screen = window_->screen();
        if (!window || !screen || !window->isVisible())
            return;
        fitIntoThePage(window_);
        const QRect page = screen->availableGeometry();
        const QMargins margins = window->frameMargins();
        const QSize frame = window->frameGeometry().size();
        // Qt's page places a window by its client area, whatever it is asked (a frame's place
        // too): the frame stands its margins above and to the left.
        window->setPosition(startInThePage(frame.width(), page.x(), page.width()) + margins.left(),
                            startInThePage(frame.height(), page.y(), page.height()) +
                                margins.top());
    }

    QWidget* const window_;
};

} // namespace

// The page is the game's screen, and the window has it to itself: it stands in the page's
// middle rather than at its own place, and stays there as the browser's window is resized.
void placeOnScreen(QWidget* window, const QPoint&, std::initializer_list<const QWidget*>) {
    new MiddleKeeper(window);
}
