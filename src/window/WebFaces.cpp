#include "WebPage.h"

#include <QDir>
#include <QFontDatabase>

void addFacesFromThePage() {
    // The page's faces.json names the faces and where they land; any face there serves, the
    // IPA fonts themselves too.
    const QDir folder(QStringLiteral("/fonts"));
    const QStringList faces = folder.entryList(
        {QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.ttc")}, QDir::Files);
    for (const QString& face : faces)
        QFontDatabase::addApplicationFont(folder.filePath(face));
}
