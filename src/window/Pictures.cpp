#include "Pictures.h"

#include <QImageReader>
#include <QPixmap>

namespace {

// Told the format and not to guess it, Qt reads BMP and XPM itself. Were it to guess, it would
// first load every image format plugin installed (JPEG, GIF, ICO ...) to ask each whether it
// reads the file, which costs the program's start a few milliseconds.
QImage readResourceImage(const QString& resourceName, const char* format) {
    QImageReader reader(resourceName, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

QString facePictureResource(int index) {
    return QStringLiteral(":/pictures/I1_%1.bmp").arg(index);
}

QString handPictureResource(int index) {
    return QStringLiteral(":/pictures/I2_%1.bmp").arg(index);
}

QString faceAccessibleName(int index) {
    static const QString texts[] = {QStringLiteral("顔：右向き"), QStringLiteral("顔：左向き"),
                                    QStringLiteral("顔：下向き"), QStringLiteral("顔：上向き"),
                                    QStringLiteral("顔：正面")};
    return texts[index];
}

QString handAccessibleName(int index) {
    static const QString texts[] = {QStringLiteral("手：左を指す"), QStringLiteral("手：上を指す"),
                                    QStringLiteral("手：右を指す"), QStringLiteral("手：下を指す")};
    return texts[index];
}

QImage loadPicture(const QString& resourceName) {
    const QImage picture = readResourceImage(resourceName, "bmp");
    if (picture.isNull())
        throw PictureError(resourceName);
    return picture;
}

QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 32})
        icon.addPixmap(QPixmap::fromImage(
            readResourceImage(QStringLiteral(":/icon/yubikao-%1.xpm").arg(size), "xpm")));
    return icon;
}
