#include "IconImages.h"

#include "LittleEndian.h"

namespace {

constexpr qsizetype directorySize = 6;
constexpr qsizetype entrySize = 16;

// Rows are stored bottom-up, each padded to four bytes, the leftmost pixel in the high bits.
quint32 packedPixel(const QByteArray& bytes, qsizetype start, int width, int height,
                    int bitsPerPixel, int x, int y) {
    const qsizetype rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    const qsizetype bit = static_cast<qsizetype>(x) * bitsPerPixel;
    const quint32 byte = byteAt(bytes, start + (height - 1 - y) * rowBytes + bit / 8);
    const int shift = 8 - bitsPerPixel - static_cast<int>(bit % 8);
    return (byte >> shift) & ((1u << bitsPerPixel) - 1);
}

} // namespace

QList<IconImage> readIconImages(const QByteArray& ico, QString& problem) {
    QList<IconImage> images;
    if (u16At(ico, 0) != 0 || u16At(ico, 2) != 1) {
        problem = QStringLiteral("not an icon file");
        return images;
    }
    const int count = static_cast<int>(u16At(ico, 4));
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = directorySize + i * entrySize;
        IconImage image;
        image.width = static_cast<int>(byteAt(ico, entry));
        image.height = static_cast<int>(byteAt(ico, entry + 1));
        image.bitsPerPixel = static_cast<int>(u16At(ico, entry + 6));
        const quint32 size = u32At(ico, entry + 8);
        const quint32 offset = u32At(ico, entry + 12);
        if (offset + size > static_cast<quint32>(ico.size()) || u32At(ico, offset) != 40 ||
            u32At(ico, offset + 4) != static_cast<quint32>(image.width) ||
            u32At(ico, offset + 8) != static_cast<quint32>(2 * image.height) ||
            u16At(ico, offset + 14) != static_cast<quint32>(image.bitsPerPixel) ||
            (image.bitsPerPixel != 1 && image.bitsPerPixel != 4)) {
            problem = QStringLiteral("image %1 does not match its directory entry").arg(i);
            return images;
        }

        const qsizetype paletteStart = offset + 40;
        for (int c = 0; c < (1 << image.bitsPerPixel); ++c) {
            const qsizetype at = paletteStart + 4 * c;
            image.palette.append(qRgb(byteAt(ico, at + 2), byteAt(ico, at + 1), byteAt(ico, at)));
        }
        const qsizetype colourStart = paletteStart + 4 * image.palette.size();
        const qsizetype maskStart =
            colourStart + (image.width * image.bitsPerPixel + 31) / 32 * 4 * image.height;

        image.pixels = QImage(image.width, image.height, QImage::Format_ARGB32);
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const bool transparent =
                    packedPixel(ico, maskStart, image.width, image.height, 1, x, y) != 0;
                const quint32 index = packedPixel(ico, colourStart, image.width, image.height,
                                                  image.bitsPerPixel, x, y);
                image.pixels.setPixel(x, y, transparent ? qRgba(0, 0, 0, 0) : image.palette[index]);
            }
        }
        images.append(image);
    }
    return images;
}
