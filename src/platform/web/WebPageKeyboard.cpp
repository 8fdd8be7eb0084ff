#include "WebPage.h"

#include <QGuiApplication>
#include <QWindow>
#include <emscripten.h>
#include <qpa/qwindowsysteminterface.h>

namespace {

// Calls the game whenever the page gains or loses the keyboard: the browser window has the
// focus, and within the page the focus is inside the element that holds the game's windows.
// Gives the keyboard back to the game where the browser dropped it. Only focus events, Qt's
// changes to its windows and presses of the pointer call it; nothing watches in between.
// clang-format off
EM_JS(void, watchThePagesKeyboard, (), {
    const gameArea = Module.qtContainerElements ? Module.qtContainerElements[0] : document.body;
    // Qt keeps the keyboard in a hidden text field of its own whenever a control has the focus
    // (for typing into text boxes), and puts that field at the end of the page's body. Moved
    // into the game's area (before any window is shown, so it has no focus to lose), every
    // element that takes the game's keys is inside that area. The game takes no typing (its
    // text boxes are read-only), and a field that could take it shows a caret, whose blinking
    // would wake the page twice a second while it waits: the field is read-only too.
    let keyField = null;
    for (const field of document.querySelectorAll("body > input")) {
        if ("data-qinputcontext" in field) {
            keyField = field;
            field.readOnly = true;
            gameArea.appendChild(field);
        }
    }
    // Where the keyboard goes back to: the key field, which Qt's keys come through.
    const screen = gameArea.firstElementChild;
    const giveTheGameTheKeyboard = () => keyField && keyField.focus();
    // The element that has the keyboard, within Qt's screen too (a shadow root's own).
    const holder = () => {
        let element = document.activeElement;
        while (element && element.shadowRoot && element.shadowRoot.activeElement)
            element = element.shadowRoot.activeElement;
        return element;
    };
    const shown = element => element.getClientRects().length > 0;
    let hadKeyboard = document.hasFocus() && gameArea.contains(document.activeElement);
    const tell = hasKeyboard => {
        if (hasKeyboard == hadKeyboard)
            return;
        hadKeyboard = hasKeyboard;
        _yubikaoPageKeyboardChanged(hasKeyboard ? 1 : 0);
    };
    window.addEventListener("blur", () => tell(false));
    window.addEventListener("focus", () => tell(gameArea.contains(document.activeElement)));
    document.addEventListener("focusin", event => tell(gameArea.contains(event.target)), true);
    document.addEventListener("focusout", event => {
        if (event.relatedTarget && gameArea.contains(event.relatedTarget))
            return;
        // Qt hid the window that had the keyboard (a menu that closed), and Chromium let the
        // keyboard fall to nowhere, saying so: it goes back to the game, as a desktop gives it
        // back to the window the menu belonged to.
        if (!event.relatedTarget && document.hasFocus() && gameArea.contains(event.target) &&
            !shown(event.composedPath()[0])) {
            setTimeout(giveTheGameTheKeyboard);
            return;
        }
        tell(false);
    }, true);
    // Firefox and WebKit let it fall to the page's body without a word, and Qt still takes its
    // window for active. Whenever Qt shows, hides or removes a window of its screen, a keyboard
    // that the game had and that now sits on no element in sight goes back at once.
    new MutationObserver(() => {
        const element = holder();
        if (hadKeyboard && document.hasFocus() &&
            (!element || element === document.body || !shown(element)))
            giveTheGameTheKeyboard();
    }).observe(screen.shadowRoot, {subtree: true, childList: true, attributes: true,
                                   attributeFilter: ["style"]});
    // A click anywhere on the game's windows gives the game the keyboard, wherever it was. Qt
    // keeps the browser from moving it on a click (it takes the pointer's every press for its
    // own), and gives it to the game only when it took its window for inactive.
    gameArea.addEventListener("pointerdown", () => {
        if (!gameArea.contains(document.activeElement) || !shown(holder()))
            giveTheGameTheKeyboard();
    }, true);
});
// clang-format on

QWindow* gameWindow() {
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && window->type() == Qt::Window)
            return window;
    }
    return nullptr;
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void yubikaoPageKeyboardChanged(int hasKeyboard) {
    if (hasKeyboard) {
        if (QWindow* window = gameWindow(); window && !QGuiApplication::focusWindow())
            window->requestActivate();
    } else if (QGuiApplication::focusWindow()) {
        // No window of the game has the keyboard now: the application is inactive, as on a
        // desktop whose focus went to another program.
        QWindowSystemInterface::handleFocusWindowChanged(nullptr, Qt::ActiveWindowFocusReason);
    }
}

void followThePagesKeyboard() {
    watchThePagesKeyboard();
}
