#include "game/ClockRandomSource.h"
#include "game/Game.h"
#include "input/KeyboardTable.h"
#include "window/GameWindow.h"
#include "window/PictureBox.h"
#include "window/Pictures.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// Until the window system is up, Qt's messages are held back: without a display Qt would print
// a page of plugin advice and dump core, where one clear line and a failure status serve a
// player better. Once the application exists, held and later messages pass through.
bool startingUp = true;
QStringList heldMessages;

QString displayProblem() {
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QStringLiteral("no display is set (DISPLAY is empty)");
    return QStringLiteral("cannot connect to the display %1").arg(QString::fromLocal8Bit(display));
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        const QString reason = startingUp ? displayProblem() : message;
        std::fprintf(stderr, "yubikao: cannot open the game window: %s\n",
                     reason.toLocal8Bit().constData());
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
        std::fprintf(stderr, "yubikao: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
