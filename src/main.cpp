#include "game/ClockRandomSource.h"
#include "game/Game.h"
#include "input/KeyboardTable.h"
#include "window/GameWindow.h"
#include "window/JapaneseFonts.h"
#include "window/PictureBox.h"
#include "window/Pictures.h"
#include "window/StartUpMessages.h"
#include "window/WindowSystemProblem.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// Until the window system is up, Qt's messages are held back: without a display Qt would print
// a page of plugin advice and dump core, where one clear line and a failure status serve a
// player better. Once the application exists, held and later messages pass through.
bool startingUp = true;
QStringList heldMessages;

// Without a Japanese face of each kind every caption and the rules show as boxes; say so, and
// what brings them, once at start-up. The game still plays.
void reportMissingFonts() {
    struct Kind {
        FontKind kind;
        const char* name;
        const char* package;
    };
    const Kind kinds[] = {{FontKind::Gothic, "Gothic", "fonts-ipafont-gothic"},
                          {FontKind::Mincho, "Mincho", "fonts-ipafont-mincho"}};
    QStringList faces, packages;
    for (const Kind& kind : kinds) {
        if (!isJapaneseFaceInstalled(kind.kind)) {
            faces.append(
                QStringLiteral("%1 (%2 or alike)")
                    .arg(QString::fromLatin1(kind.name), faceCandidates(kind.kind).front()));
            packages.append(QString::fromLatin1(kind.package));
        }
    }
    if (faces.isEmpty())
        return;
#ifdef Q_OS_WIN
    // MS PGothic and MS Mincho come with this optional feature of Windows.
    const QString remedy = QStringLiteral("add the Windows optional feature "
                                          "\"Japanese Supplemental Fonts\"");
#else
    const QString remedy = QStringLiteral("install the Debian packages %1")
                               .arg(packages.join(QStringLiteral(" and ")));
#endif
    reportNotice(
        QStringLiteral("no Japanese %1 face is installed, so the captions show as boxes; %2")
            .arg(faces.join(QStringLiteral(" or ")), remedy));
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        const QString reason = startingUp ? windowSystemProblem() : message;
        reportStartUpError(QStringLiteral("cannot open the game window: %1").arg(reason));
        std::_Exit(EXIT_FAILURE);
    }
    const QString line = qFormatLogMessage(type, context, message);
    if (startingUp)
        heldMessages.append(line);
    else
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

void endStartUp() {
    startingUp = false;
    for (const QString& line : std::as_const(heldMessages))
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    heldMessages.clear();
}

} // namespace

int main(int, char* argv[]) {
    qInstallMessageHandler(handleMessage);

    // The game takes no command line: Qt sees the program's name and nothing else.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    endStartUp();
    QApplication::setApplicationName(QStringLiteral("ユビカオ"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    QApplication::setDesktopFileName(QStringLiteral("yubikao"));
    reportMissingFonts();

    PictureBox::installAccessibility();
    KeyboardTable keys;
    keys.install();
    try {
        GameWindow window;
        ClockRandomSource random;
        Game game(window, random, keys);
        window.open();
        return app.exec();
    } catch (const PictureError& error) {
        reportStartUpError(QString::fromUtf8(error.what()));
        return EXIT_FAILURE;
    }
}
