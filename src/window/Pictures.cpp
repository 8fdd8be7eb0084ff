#include "Pictures.h"

#include "BitmapFile.h"

#include <QPixmap>
#include <QResource>

namespace {

// The program's icon, compiled in as XPM, which Qt reads by itself: a PNG would start its image
// readers, and with them every image format plugin installed.
#include "yubikao-16.xpm"
#include "yubikao-32.xpm"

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
    const QImage picture = decodeBitmap(QResource(resourceName).uncompressedData());
    if (picture.isNull())
        throw PictureError(resourceName);
    return picture;
}

QIcon programIcon() {
    QIcon icon;
    for (const char* const* image : {yubikao_16_xpm, yubikao_32_xpm})
        icon.addPixmap(QPixmap::fromImage(QImage(image)));
    return icon;
}
