#include "WebPage.h"

#include "window/JapaneseFonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>

void addFacesFromThePage() {
    // The page's faces.json names the faces and where they land; any face there serves, the
    // IPA fonts themselves too. They are told by their names' endings, not by name filters: a
    // filter is a regular expression, and compiling and matching it took milliseconds of the
    // page's start.
    const QDir folder(QStringLiteral("/fonts"));
    for (const QString& face : folder.entryList(QDir::Files)) {
        for (const QLatin1StringView ending :
             {QLatin1StringView(".ttf"), QLatin1StringView(".otf"), QLatin1StringView(".ttc")}) {
            if (face.endsWith(ending, Qt::CaseInsensitive))
                QFontDatabase::addApplicationFont(folder.filePath(face));
        }
    }
    // The page's own cut of each IPA face, which carries the game's characters alone, is looked
    // for after every face of its kind that the game knows.
    addJapaneseFace(FontKind::Gothic, QStringLiteral("Yubikao PGothic"));
    addJapaneseFace(FontKind::Mincho, QStringLiteral("Yubikao Mincho"));

    // What takes the desktop's font (the menu bar) takes a desktop's size too: 9 points, as
    // Windows and Qt on a bare Linux desktop give, not the 12 that Qt gives in a browser. The
    // client area then starts on a whole device pixel at a device pixel ratio of 1.5 as well.
    QFont desktopFont = QGuiApplication::font();
    desktopFont.setPointSize(9);
    QGuiApplication::setFont(desktopFont);
}
