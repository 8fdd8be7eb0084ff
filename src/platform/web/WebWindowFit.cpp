#include "WebWindowFit.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qeventpoint_p.h>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <QtWidgets/private/qwidget_p.h>
#include <QtWidgets/private/qwidgetrepaintmanager_p.h>
#include <algorithm>
#include <cmath>
#include <emscripten.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

namespace {

// Room left around a window that had to be scaled down, in the page's pixels.
constexpr int kMargin = 8;
// The device pixels per window pixel that a scaled window is drawn at come in eighths, as a
// desktop's display scales come in steps (1.25, 1.5), never in odd fractions; the least is four
// of them.
constexpr qreal kStepsPerPixel = 8;
constexpr qreal kLeastSteps = 4;

// The scale at which a window of that size (its frame aside) fits the page with its frame: 1
// where it fits as it is, else the largest step below the fit that leaves a margin round it. A
// desktop browser's small page at a ratio of 1 scales it below one device pixel per window
// pixel, where Qt draws every caption whole as at any ratio; below half of one (a page smaller
// than about 240 by 280 of its pixels) a caption is a few pixels high, and the window keeps half
// a device pixel per window pixel, its title bar and menu bar in the page.
qreal fittingScale(QSize page, QSize window, QMargins frame, qreal devicePixelRatio) {
    const QSize room = page.shrunkBy(frame);
    if (window.width() <= room.width() && window.height() <= room.height())
        return 1;
    const QSize spare = room.shrunkBy({kMargin, kMargin, kMargin, kMargin});
    const qreal fit =
        std::min(qreal(spare.width()) / window.width(), qreal(spare.height()) / window.height());
    const qreal steps = std::max(kLeastSteps, std::floor(fit * devicePixelRatio * kStepsPerPixel));
    return std::min(qreal(1), steps / (devicePixelRatio * kStepsPerPixel));
}

// Qt for WebAssembly hands a mouse event's place in its window on as the page's pixels less the
// window's place in Qt's own: right only while the two are the same, at a scale of 1. Its place
// on the screen is right at every scale, and each mouse event takes its place in its window from
// that, before any widget sees it. (Qt's touch points and the mouse events it makes of them are
// placed right already, and are left as they are.)
class MousePlaces final : public QObject {
public:
    MousePlaces() : QObject(qApp) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (!watched->isWindowType() ||
            (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
             type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove))
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF place =
            static_cast<QWindow*>(watched)->mapFromGlobal(mouse->globalPosition());
        if (mouse->position() != place) {
            QEventPoint& point = mouse->point(0);
            QMutableEventPoint::setPosition(point, place);
            QMutableEventPoint::setScenePosition(point, place);
        }
        return false;
    }
};

// Qt clears the part of a window it is about to repaint in whole pixels of the page, but
// repaints it in whole device pixels: below a scale of 1 a page pixel holds more than one device
// pixel, and a device pixel cleared beside what was repainted stays clear, showing what lies
// behind the window's canvas (a line around a hidden picture, or round the call's longer
// caption). While the windows are scaled, each repaint is of the whole window, as when a window
// is shown, so that nothing cleared is left unpainted: a few milliseconds for each change the
// game shows, and nothing while it waits.
class WholeRepaints final : public QObject {
public:
    WholeRepaints() : QObject(qApp) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::UpdateRequest || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || QHighDpiScaling::factor(window->screen()) == 1)
            return false;
        // Marked before the update is painted, which it joins. An update with nothing to paint
        // is left alone: a request Qt posted comes after a repaint of the window done at once
        // (QWidget::repaint) has painted what it was for, and its marking would ask for
        // another update, whose marking would ask for another, a whole repaint each frame for
        // good.
        QWidgetRepaintManager* repaints = QWidgetPrivate::get(window)->maybeRepaintManager();
        if (repaints && repaints->isDirty())
            repaints->markDirty(window->rect(), window, QWidgetRepaintManager::UpdateLater,
                                QWidgetRepaintManager::BufferInvalid);
        return false;
    }
};

// Qt places the page's elements that stand for its controls to a screen reader (once "Enable
// Screen Reader" is pressed) by their places in window pixels, taken as the page's pixels: at a
// scale below 1 they stand too far right and down, and too large, for a reader that explores
// the screen by touch. Each window's layer of them is scaled to the window's pixels.
// clang-format off
EM_JS(void, scaleTheScreenReadersPlaces, (double scale), {
    const screen = Module.qtContainerElements && Module.qtContainerElements[0].firstElementChild;
    const root = screen && screen.shadowRoot;
    if (!root)
        return;
    let rule = root.getElementById("yubikao-fit");
    if (!rule) {
        rule = document.createElement("style");
        rule.id = "yubikao-fit";
        root.appendChild(rule);
    }
    rule.textContent = ".qt-window-a11y-container { transform-origin: 0 0; transform: scale(" +
                       scale + "); }";
});
// clang-format on

void applyScale(QWidget* window, qreal scale) {
    QScreen* screen = window->screen();
    if (QHighDpiScaling::factor(screen) == scale)
        return;
    static const MousePlaces* const mousePlaces = new MousePlaces;
    static const WholeRepaints* const wholeRepaints = new WholeRepaints;
    Q_UNUSED(mousePlaces);
    Q_UNUSED(wholeRepaints);
    // The window's own size, which its layout fixes, in window pixels.
    const QSize size = window->minimumSize();
    QHighDpiScaling::setScreenFactor(screen, scale);
    // The page still holds the window at its old size in the page's pixels, which is another
    // size in window pixels now: the window takes its own size in the page's pixels at the new
    // scale before anything reads it. Then every window draws anew at its new ratio (a menu not
    // shown yet takes it when it shows).
    window->windowHandle()->resize(size);
    for (QWindow* shown : QGuiApplication::topLevelWindows())
        if (shown->handle())
            QWindowSystemInterface::handleWindowDevicePixelRatioChanged<
                QWindowSystemInterface::SynchronousDelivery>(shown);
    scaleTheScreenReadersPlaces(scale);
}

} // namespace

void fitIntoThePage(QWidget* window) {
    const QWindow* handle = window->windowHandle();
    const QScreen* screen = window->screen();
    if (!handle || !handle->handle() || !screen)
        return;
    // The page and the window's frame (Qt's title bar and border) in the page's own pixels,
    // which no scale changes. The window's size is its own, which its layout fixes: Qt rounds
    // it to whole pixels of the page and back, and at some scales it comes back a pixel larger.
    const QPlatformScreen* page = screen->handle();
    applyScale(window, fittingScale(page->availableGeometry().size(), window->minimumSize(),
                                    handle->handle()->frameMargins(), page->devicePixelRatio()));
}
