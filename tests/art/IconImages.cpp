/*
 * Reads an icon along two paths and pairs the results by image index: header fields and colour
 * tables straight from the bytes, pixels through a Qt reader over a copy of the same bytes. The
 * two must agree on the number of images and on each size before an image joins the list. The
 * first disagreement sets the problem text and returns the images gathered so far, so a caller has
 * to look at that text rather than at the length of the list.
 */
#include "IconImages.h"

#include "LittleEndian.h"

#include <QBuffer>
#include <QImageReader>

namespace {

constexpr qsizetype directorySize = 6;
constexpr qsizetype entrySize = 16;
constexpr qsizetype bitmapHeaderSize = 40;

} // namespace

QList<IconImage> readIconImages(const QByteArray& ico, QString& problem) {
    QList<IconImage> images;
    // Fields past the end read as 0, so an empty array passes the first test and is turned away by
    // the second.
    if (u16At(ico, 0) != 0 || u16At(ico, 2) != 1) {
        problem = QStringLiteral("not an icon file");
        return images;
    }
    const int count = static_cast<int>(u16At(ico, 4));

    QByteArray bytes = ico;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "ico");
    if (reader.imageCount() != count) {
        problem = QStringLiteral("Qt finds %1 images, the directory lists %2")
                      .arg(reader.imageCount())
                      .arg(count);
        return images;
    }

    for (int i = 0; i < count; ++i) {
        const qsizetype entry = directorySize + i * entrySize;
        IconImage image;
        image.width = static_cast<int>(byteAt(ico, entry));
        image.height = static_cast<int>(byteAt(ico, entry + 1));
        image.bitsPerPixel = static_cast<int>(u16At(ico, entry + 6));
        const quint32 size = u32At(ico, entry + 8);
        const quint32 offset = u32At(ico, entry + 12);
        // The height in the bitmap header counts the colour rows and the mask rows together, so an
        // image of 32 rows must store 64 there.
        if (offset + size > static_cast<quint32>(ico.size()) ||
            u32At(ico, offset) != bitmapHeaderSize ||
            u32At(ico, offset + 4) != static_cast<quint32>(image.width) ||
            u32At(ico, offset + 8) != static_cast<quint32>(2 * image.height) ||
            u16At(ico, offset + 14) != static_cast<quint32>(image.bitsPerPixel) ||
            (image.bitsPerPixel != 1 && image.bitsPerPixel != 4)) {
            problem = QStringLiteral("image %1 does not match its directory entry").arg(i);
            return images;
        }

        const qsizetype paletteStart = offset + bitmapHeaderSize;
        // The depth was held to 1 or 4 above, so this reads 2 or 16 entries. Each is four bytes,
        // stored blue, green, red and one unused, hence the reversed offsets.
        for (int c = 0; c < (1 << image.bitsPerPixel); ++c) {
            const qsizetype at = paletteStart + 4 * c;
            image.palette.append(qRgb(byteAt(ico, at + 2), byteAt(ico, at + 1), byteAt(ico, at)));
        }

        if (!reader.jumpToImage(i)) {
            problem = QStringLiteral("Qt cannot go to image %1").arg(i);
            return images;
        }
        const QImage decoded = reader.read();
        if (decoded.size() != QSize(image.width, image.height)) {
            problem = QStringLiteral("Qt decodes image %1 as %2 x %3, not %4 x %5: %6")
                          .arg(i)
                          .arg(decoded.width())
                          .arg(decoded.height())
                          .arg(image.width)
                          .arg(image.height)
                          .arg(reader.errorString());
            return images;
        }
        image.pixels = decoded.convertToFormat(QImage::Format_ARGB32);
        images.append(image);
    }
    return images;
}
