#include "WebPage.h"

#include <QGuiApplication>
#include <QWindow>
#include <emscripten.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

namespace {

// Calls the game whenever the page's device pixel ratio changes: the player zooms the page, or
// moves the browser's window to a screen of another scale. A media query for the ratio the page
// has stops matching then, and one for the new ratio takes its place; nothing watches between.
// clang-format off
EM_JS(void, watchThePagesPixelRatio, (), {
    const watch = () => {
        const query = matchMedia("(resolution: " + devicePixelRatio + "dppx)");
        query.addEventListener("change", () => {
            _yubikaoPagePixelRatioChanged();
            watch();
        }, { once: true });
    };
    watch();
});
// clang-format on

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void yubikaoPagePixelRatioChanged() {
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        QPlatformWindow* platformWindow = window->handle();
        if (!platformWindow)
            continue;
        // Qt for WebAssembly sizes a window's canvas in the screen's pixels only when it places
        // the window, and otherwise learns of a new ratio at the window's next repaint, which
        // then draws the window at the new ratio into the canvas of the old: smaller than the
        // canvas, leaving the rest of the old picture beside it, or larger, cut off. Placed
        // again where it stands, the window's canvas takes the new ratio's size, and the window
        // is drawn whole at once at the new ratio.
        platformWindow->setGeometry(platformWindow->geometry());
        QWindowSystemInterface::handleWindowDevicePixelRatioChanged<
            QWindowSystemInterface::SynchronousDelivery>(window);
    }
}

void followThePagesPixelRatio() {
    watchThePagesPixelRatio();
}
