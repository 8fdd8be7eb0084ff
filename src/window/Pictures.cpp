#include "Pictures.h"

#include "BitmapFile.h"

#include <QResource>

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
    for (int size : {16, 32})
        icon.addFile(QStringLiteral(":/icon/yubikao-%1.png").arg(size), QSize(size, size));
    return icon;
}
