#include "WebPage.h"

#include <QGuiApplication>
#include <emscripten.h>

namespace {

// The page's loader says that the game has ended (the page then says how to play again): in a
// browser the program never ends by itself, it only stops drawing.
// clang-format off
EM_JS(void, tellThePageTheGameEnded, (), {
    if (Module.onExit)
        Module.onExit(0);
});
// clang-format on

} // namespace

void tellThePageWhenTheWindowCloses() {
    QObject::connect(qGuiApp, &QGuiApplication::lastWindowClosed, qGuiApp,
                     [] { tellThePageTheGameEnded(); });
}
