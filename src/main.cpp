#include "game/ClockRandomSource.h"
#include "game/Game.h"
#include "input/KeyboardApplication.h"
#include "input/PointerSlides.h"
#include "window/GameStyle.h"
#include "window/GameWindow.h"
#include "window/JapaneseFonts.h"
#include "window/PictureBox.h"
#include "window/Pictures.h"
#include "window/StartUpMessages.h"
#ifdef Q_OS_WIN
#include "window/WindowsPlatformPlugin.h"
#else
#include "window/Utf8Locale.h"
#endif
#ifdef Q_OS_WASM
#include "window/WebPage.h"
#endif

#include <cstdlib>

int main(int, char* argv[]) {
#ifdef Q_OS_WIN
    if (const std::optional<PlayerSentence> missing = missingWindowsPlatformPlugin()) {
        reportStartUpError(*missing);
        return EXIT_FAILURE;
    }
#else
    useUtf8CharacterEncoding();
#endif
    holdQtMessagesDuringStartUp();

    // The game takes no command line: Qt sees the program's name and nothing else.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    KeyboardApplication app(qtArgc, qtArgv);
    releaseQtMessages();
#ifdef Q_OS_WASM
    addFacesFromThePage();
    followThePagesKeyboard();
    announceRoundNewsOnThePage();
    tellThePageWhenTheWindowCloses();
    paintTextBoxesWhole();
#endif
    QApplication::setApplicationName(QStringLiteral("ユビカオ"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    QApplication::setDesktopFileName(QStringLiteral("yubikao"));
    // Without a Japanese face of each kind some captions are drawn in the other kind's face, or
    // show as boxes; say so, and what brings them, once at start-up. The game still plays.
    if (const QString notice = missingFontsNotice(); !notice.isEmpty()) {
        reportNotice(notice);
        dropWarningsOfNoFontAtAll();
    }

    installGameStyle();
    PictureBox::installAccessibility();
    int exitCode = EXIT_SUCCESS;
    try {
        // Each control starts out in the application's font and lays its empty text out in it
        // before it takes its own. Made while that font is the one the rules are read in (the
        // desktop's, in the game's Gothic face), they load no other font for nothing; the
        // desktop's font then comes back, for what Qt draws in it (its title bar on Wayland).
        const QFont desktopFont = QGuiApplication::font();
        QGuiApplication::setFont(japaneseFont(FontKind::Gothic, desktopFont));
        GameWindow window;
        QGuiApplication::setFont(desktopFont);
        ClockRandomSource random;
        Game game(window, random, app.keyboard());
        // Fingers, and the mouse with its button held, slide arrows across the board.
        PointerSlides slides(app.keyboard(), window.centralWidget());
        window.open();
        exitCode = app.exec();
    } catch (const PictureError& error) {
        reportStartUpError(
            {QStringLiteral("絵 %1 を読み込めません").arg(error.resourceName),
             QStringLiteral("cannot decode the picture %1").arg(error.resourceName)});
        return EXIT_FAILURE;
    }
    // Qt's Wayland client can hang for good as it disconnects. QWaylandDisplay's destructor
    // stops the event thread (EventThread::stop in qwaylanddisplay.cpp), which quits without
    // cancelling a read the main thread had just prepared for it; the frame-event thread, in
    // wl_display_read_events(), then waits for that read forever, and the destructor for it.
    // Seen with Qt 6.4.2 and with Qt 6.8.2, whose code there is the same, so it applies to both.
    // The window is closed and the game keeps nothing, so on Wayland the process ends here,
    // before Qt is torn down.
    if (QGuiApplication::platformName().startsWith(u"wayland"))
        std::_Exit(exitCode);
    return exitCode;
}
