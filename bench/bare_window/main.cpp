#include "BareWindow.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

// bare-window WIDTH HEIGHT [LABEL]: the benchmark passes the game window's size as the X server
// saw it, and a line of text to show when it is asked for the floor of a window with text.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    bool widthRead = false;
    bool heightRead = false;
    const int width = arguments.value(1).toInt(&widthRead);
    const int height = arguments.value(2).toInt(&heightRead);
    if (!widthRead || !heightRead || width <= 0 || height <= 0) {
        std::fputs("usage: bare-window WIDTH HEIGHT [LABEL]\n", stderr);
        return EXIT_FAILURE;
    }
    BareWindow window(QSize(width, height), arguments.value(3));
    window.show();
    return app.exec();
}
