#include "Pictures.h"

QString facePictureName(int index) {
    return QStringLiteral(":/pictures/I1_%1.bmp").arg(index);
}

QString handPictureName(int index) {
    return QStringLiteral(":/pictures/I2_%1.bmp").arg(index);
}

QImage loadPicture(const QString& resourceName) {
    QImage picture(resourceName);
    if (picture.isNull())
        throw PictureError("cannot decode the picture " + resourceName.toStdString());
    return picture;
}

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 32})
        icon.addFile(QStringLiteral(":/icon/yubikao-%1.png").arg(size), QSize(size, size));
    return icon;
}
