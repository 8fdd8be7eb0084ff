#include "game/ClockRandomSource.h"
#include "game/Game.h"
#include "input/KeyboardTable.h"
#include "window/GameStyle.h"
#include "window/GameWindow.h"
#include "window/JapaneseFonts.h"
#include "window/PictureBox.h"
#include "window/Pictures.h"
#include "window/StartUpMessages.h"
#ifdef Q_OS_WIN
#include "window/WindowsPlatformPlugin.h"
#endif
#ifdef Q_OS_WASM
#include "window/WebPage.h"
#endif

#include <QApplication>
#include <cstdlib>

int main(int, char* argv[]) {
#ifdef Q_OS_WIN
    if (const std::optional<PlayerSentence> missing = missingWindowsPlatformPlugin()) {
        reportStartUpError(*missing);
        return EXIT_FAILURE;
    }
#endif
    holdQtMessagesDuringStartUp();

    // The game takes no command line: Qt sees the program's name and nothing else.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    releaseQtMessages();
#ifdef Q_OS_WASM
    addFacesFromThePage();
    followThePagesKeyboard();
    announceRoundNewsOnThePage();
    tellThePageWhenTheWindowCloses();
#endif
    QApplication::setApplicationName(QStringLiteral("ユビカオ"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    QApplication::setDesktopFileName(QStringLiteral("yubikao"));
    // Without a Japanese face of each kind every caption and the rules show as boxes; say so,
    // and what brings them, once at start-up. The game still plays.
    if (const QString notice = missingFontsNotice(); !notice.isEmpty())
        reportNotice(notice);

    installGameStyle();
    PictureBox::installAccessibility();
    KeyboardTable keys;
    keys.install();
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
        Game game(window, random, keys);
        window.open();
        exitCode = app.exec();
    } catch (const PictureError& error) {
        reportStartUpError(
            {QStringLiteral("絵 %1 を読み込めません").arg(error.resourceName),
             QStringLiteral("cannot decode the picture %1").arg(error.resourceName)});
        return EXIT_FAILURE;
    }
    // Qt 6.4's Wayland client can hang for good while it disconnects: its reading thread may
    // stop holding a read prepared for it, and its frame thread then waits for that read
    // forever. The window is closed and the game keeps nothing, so on Wayland the process ends
    // here, before Qt is torn down.
    if (QGuiApplication::platformName().startsWith(u"wayland"))
        std::_Exit(exitCode);
    return exitCode;
}
