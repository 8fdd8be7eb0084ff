#include "game/ClockRandomSource.h"
#include "game/Game.h"
#include "input/KeyboardTable.h"
#include "window/Form1.h"
#include "window/Pictures.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// Without a display Qt stops the program with a page of plugin advice and a core dump. One
// clear line and an ordinary failure status serve a player better.
void reportFatalAndExit(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        const QByteArray text = qFormatLogMessage(type, context, message).toLocal8Bit();
        std::fprintf(stderr, "%s\n", text.constData());
        return;
    }
    if (message.contains(QLatin1String("platform plugin")))
        std::fputs("yubikao: cannot open a window: no display is available\n", stderr);
    else
        std::fprintf(stderr, "yubikao: %s\n", message.toLocal8Bit().constData());
    std::_Exit(EXIT_FAILURE);
}

} // namespace

int main(int, char* argv[]) {
    qInstallMessageHandler(reportFatalAndExit);

    // The game takes no command line: Qt sees the program's name and nothing else.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    QApplication::setApplicationName(QStringLiteral("ユビカオ"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    QApplication::setDesktopFileName(QStringLiteral("yubikao"));

    KeyboardTable keys;
    keys.install();
    try {
        Form1 form;
        ClockRandomSource random;
        Game game(form, random, keys);
        form.open();
        return app.exec();
    } catch (const PictureError& error) {
        std::fprintf(stderr, "yubikao: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
