#include "game/ClockRandomSource.h"
#include "game/Game.h"
#include "input/KeyboardApplication.h"
#include "input/PointerSlides.h"
#include "platform/Platform.h"
#include "startup/StartUpMessages.h"
#include "window/GameStyle.h"
#include "window/GameWindow.h"
#include "window/JapaneseFonts.h"
#include "window/PictureBox.h"
#include "window/Pictures.h"

#include <cstdlib>

int main(int, char* argv[]) {
    if (const std::optional<PlayerSentence> cannotStart = platform::beforeQtStarts()) {
        platform::reportStartUpError(*cannotStart);
        return EXIT_FAILURE;
    }
    holdQtMessagesDuringStartUp([](const QString& qtSaid) {
        platform::reportStartUpError(cannotOpenTheWindow(platform::windowSystemFailure(), qtSaid));
    });

    // The game takes no command line: Qt sees the program's name and nothing else.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    KeyboardApplication app(qtArgc, qtArgv);
    releaseQtMessages();
    platform::afterQtStarts();
    QApplication::setApplicationName(QStringLiteral("ユビカオ"));
    QApplication::setApplicationVersion(QStringLiteral(YUBIKAO_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("yubikao"));
    // Without a Japanese face of each kind some captions are drawn in the other kind's face, or
    // show as boxes; say so, and what brings them, once at start-up. The game still plays.
    if (const QList<FontKind> missing = missingFaceKinds(); !missing.isEmpty()) {
        platform::reportNotice(
            missingFontsNotice(missing, platform::howToGetJapaneseFaces(missing)));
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
        platform::windowOpened(window);
        exitCode = app.exec();
    } catch (const PictureError& error) {
        platform::reportStartUpError(
            {QStringLiteral("絵 %1 を読み込めません").arg(error.resourceName),
             QStringLiteral("cannot decode the picture %1").arg(error.resourceName)});
        return EXIT_FAILURE;
    }
    platform::beforeQtEnds(exitCode);
    return exitCode;
}
