// The game as a page in a web browser, built with Qt for WebAssembly.
#include "platform/Platform.h"

#include "WebPage.h"
#include "accessibility/ScreenReaderArrival.h"
#include "startup/StartUpMessages.h"
#include "window/GameWindow.h"

std::optional<PlayerSentence> platform::beforeQtStarts() {
    return std::nullopt;
}

void platform::afterQtStarts() {
    addFacesFromThePage();
    followThePagesKeyboard();
    followThePagesPixelRatio();
    announceRoundNewsOnThePage();
    tellThePageWhenTheWindowCloses();
}

PlayerSentence platform::windowSystemFailure() {
    return {QStringLiteral("ページの中で Qt を始められません"),
            QStringLiteral("Qt could not start in the page")};
}

// The browser's console is the page's standard error.
void platform::reportStartUpError(const PlayerSentence& sentence) {
    printForThePlayer(sentence.english);
}

void platform::reportNotice(const QString& sentence) {
    printForThePlayer(sentence);
}

// A browser lends a page none of the computer's faces: the page brings its own.
QString platform::howToGetJapaneseFaces(const QList<FontKind>&) {
    return QStringLiteral("the page brings its faces along: serve its folder whole, with the "
                          "faces that faces.json names in fonts/");
}

void platform::windowOpened(GameWindow& window) {
    new ScreenReaderArrival(&window);
}

void platform::beforeQtEnds(int) {}
