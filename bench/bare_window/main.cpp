#include "BareWindow.h"

#include <QApplication>
#include <QFontInfo>
#include <cstdio>
#include <cstdlib>

// bare-window WIDTH HEIGHT [LABEL [FACE]]: the benchmark passes the game window's size as the X
// server saw it, and a line of text, and the face to set it in, when it is asked for the floor
// of a window with text.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    bool widthRead = false;
    bool heightRead = false;
    const int width = arguments.value(1).toInt(&widthRead);
    const int height = arguments.value(2).toInt(&heightRead);
    if (!widthRead || !heightRead || width <= 0 || height <= 0 || arguments.size() > 5) {
        std::fputs("usage: bare-window WIDTH HEIGHT [LABEL [FACE]]\n", stderr);
        return EXIT_FAILURE;
    }
    BareWindow window(QSize(width, height), arguments.value(3), arguments.value(4));
    // A face that is not installed would silently fall back to another, and the figures would
    // then compare the game with some other font.
    if (!window.labelFace().isEmpty() && !window.labelFaceInstalled()) {
        std::fputs("bare-window: the label's face is not installed: ", stderr);
        std::fputs(window.labelFace().toLocal8Bit().constData(), stderr);
        std::fputs("\n", stderr);
        return EXIT_FAILURE;
    }
    // At its own size, as the game's window opens, also where windows open full screen (the
    // browser).
    window.showNormal();
    return app.exec();
}
