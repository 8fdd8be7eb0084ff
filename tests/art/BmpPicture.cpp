#include "BmpPicture.h"

#include "LittleEndian.h"

namespace {

constexpr qsizetype fileHeaderSize = 14;

} // namespace

BmpPicture readBmpPicture(const QByteArray& bytes) {
    BmpPicture picture;
    if (bytes.size() < fileHeaderSize + 40 || !bytes.startsWith("BM")) {
        picture.problem = QStringLiteral("not a BMP file");
        return picture;
    }
    const quint32 declaredFileSize = u32At(bytes, 2);
    const quint32 pixelOffset = u32At(bytes, 10);
    picture.infoHeaderSize = u32At(bytes, 14);
    picture.width = static_cast<qint32>(u32At(bytes, 18));
    picture.height = static_cast<qint32>(u32At(bytes, 22));
    picture.bitsPerPixel = u16At(bytes, 28);
    picture.compression = u32At(bytes, 30);
    picture.coloursUsed = u32At(bytes, 46);

    if (declaredFileSize != static_cast<quint32>(bytes.size())) {
        picture.problem = QStringLiteral("header says %1 bytes, file has %2")
                              .arg(declaredFileSize)
                              .arg(bytes.size());
        return picture;
    }
    if (picture.infoHeaderSize != 40 || picture.bitsPerPixel != 8 || picture.compression != 0 ||
        picture.width <= 0 || picture.height <= 0 || picture.coloursUsed == 0 ||
        picture.coloursUsed > 256) {
        picture.problem = QStringLiteral("not an uncompressed bottom-up 8-bit BMP with a "
                                         "40-byte header and an explicit colour table");
        return picture;
    }
    const qsizetype tableStart = fileHeaderSize + picture.infoHeaderSize;
    if (pixelOffset != tableStart + 4 * picture.coloursUsed) {
        picture.problem = QStringLiteral("pixels do not start right after the colour table");
        return picture;
    }
    const qsizetype rowBytes = (picture.width + 3) / 4 * 4;
    if (bytes.size() != pixelOffset + rowBytes * picture.height) {
        picture.problem = QStringLiteral("pixel data is not %1 padded rows").arg(picture.height);
        return picture;
    }

    picture.image = QImage::fromData(bytes, "BMP");
    if (picture.image.isNull()) {
        picture.problem = QStringLiteral("Qt does not decode it");
        return picture;
    }
    if (picture.image.format() != QImage::Format_Indexed8 ||
        picture.image.size() != QSize(picture.width, picture.height)) {
        picture.problem = QStringLiteral("Qt decodes it as something other than a %1 x %2 "
                                         "picture with a colour table")
                              .arg(picture.width)
                              .arg(picture.height);
        return picture;
    }
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const int index = picture.image.pixelIndex(x, y);
            if (static_cast<quint32>(index) >= picture.coloursUsed) {
                picture.problem = QStringLiteral("pixel %1,%2 uses index %3 past the colour table")
                                      .arg(x)
                                      .arg(y)
                                      .arg(index);
                return picture;
            }
        }
    }
    return picture;
}
