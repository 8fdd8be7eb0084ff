#include "WaylandWindowSize.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// On Wayland Qt draws the title bar itself, and its maximise button asks the compositor to
// maximise any window; a compositor may also maximise a window of its own accord (Weston's
// Super+Shift+M), or make it fill the screen (Weston's Super+Shift+F). A maximised window must
// then take the size the compositor gives it: Weston ends a program whose maximised window keeps
// a smaller size (a protocol error), and Qt 6.4 holds a window to its maximum size.
//
// So when the title bar asks, the window may grow for the compositor's answer, and once the
// answer has come it asks to be restored, which gives it back its own size and place; its
// maximum size then comes back. When the compositor maximises the window or fills the screen
// with it unasked, Qt has held it to its size before the game hears of it: the window is shown
// anew, at its own size, before it is drawn at the wrong one. A window whose edge is dragged goes
// back to its own size.
//
// The keeper lives as long as the window, whose handle (the QWindow) Qt makes anew when the
// window's flags change after it was shown: it follows the handle the window has, and holds it
// by a pointer that the handle's end clears.
class SizeKeeper : public QObject {
public:
    explicit SizeKeeper(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
        follow(window->windowHandle());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_) {
            if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show)
                follow(window_->windowHandle());
            return false;
        }
        if (watched != handle_ || event->type() != QEvent::WindowStateChange)
            return false;
        // The compositor has maximised the window or made it fill the screen.
        if (!(handle_->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return false;
        if (grown_) {
            // Asked once Qt has taken the answer in; asked any sooner, it would say nothing.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (handle_)
                        handle_->setWindowStates(Qt::WindowNoState);
                },
                Qt::QueuedConnection);
        } else {
            handle_->setWindowStates(Qt::WindowNoState);
            window_->hide();
            QMetaObject::invokeMethod(window_, &QWidget::show, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void follow(QWindow* handle) {
        if (!handle || handle == handle_)
            return;
        handle_ = handle;
        grown_ = false;
        // The title bar's asking reaches the window before the compositor has answered.
        connect(handle, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
            if (state == Qt::WindowMaximized && window_->isVisible() && !grown_) {
                grown_ = true;
                handle_->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
            }
        });
        connect(handle, &QWindow::widthChanged, this, &SizeKeeper::keepOwnSize);
        connect(handle, &QWindow::heightChanged, this, &SizeKeeper::keepOwnSize);
        handle->installEventFilter(this);
    }

    void keepOwnSize() {
        if (!handle_ || handle_->windowStates() != Qt::WindowNoState)
            return;
        if (grown_) {
            // The restore has come: the window's maximum size comes back with its size.
            if (handle_->size() == ownSize()) {
                grown_ = false;
                handle_->setMaximumSize(ownSize());
            }
            return;
        }
        // Qt 6.8 takes whatever size the compositor asks for as an edge is dragged, above the
        // window's maximum; Qt 6.4 held it there. A window may always be smaller than asked.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (handle_ && handle_->windowStates() == Qt::WindowNoState &&
                    handle_->size() != ownSize())
                    handle_->resize(ownSize());
            },
            Qt::QueuedConnection);
    }

    QSize ownSize() const { return window_->maximumSize(); }

    QWidget* const window_; // which owns the keeper
    QPointer<QWindow> handle_;
    bool grown_ = false;
};

} // namespace

void keepSizeOnWayland(QWidget* window) {
    if (QGuiApplication::platformName().startsWith(u"wayland") && window->windowHandle())
        new SizeKeeper(window);
}
