/*
 * Checks the headers first, then that the colour table and the pixel rows lie inside the file, and
 * only then copies: the table into an array of colours, each pixel by its index into that array. A
 * failed check at any stage gives a null image.
 */
#include "BitmapFile.h"

#include <QtEndian>

namespace {

// Where each field stands: the 14-byte file header, then the 40-byte (or longer) info header.
constexpr qsizetype kPixelsAt = 10, kInfoSizeAt = 14, kWidthAt = 18, kHeightAt = 22, kPlanesAt = 26,
                    kBitsAt = 28, kCompressionAt = 30, kColoursUsedAt = 46, kInfoAt = 14,
                    kSmallestInfo = 40;

// Does no bounds check: the caller must know that the file reaches past the field.
template <typename T> T field(QByteArrayView file, qsizetype at) {
    return qFromLittleEndian<T>(file.data() + at);
}

} // namespace

QImage decodeBitmap(QByteArrayView file) {
    if (file.size() < kInfoAt + kSmallestInfo || !file.startsWith("BM"))
        return {};
    const auto infoSize = field<quint32>(file, kInfoSizeAt);
    const auto width = field<qint32>(file, kWidthAt);
    const auto height = field<qint32>(file, kHeightAt); // rows stored bottom-up
    const auto pixelsAt = field<quint32>(file, kPixelsAt);
    const quint32 used = field<quint32>(file, kColoursUsedAt);
    // A count of zero stands for the full table of 256 colours.
    const quint32 colours = used == 0 ? 256 : used;
    if (infoSize < kSmallestInfo || width <= 0 || height <= 0 || width > 4096 || height > 4096 ||
        field<quint16>(file, kPlanesAt) != 1 || field<quint16>(file, kBitsAt) != 8 ||
        field<quint32>(file, kCompressionAt) != 0 || colours > 256)
        return {};
    const qsizetype tableAt = kInfoAt + infoSize;
    // A width of 5 gives 8 / 4 * 4 = 8 bytes a row.
    const qsizetype stride = (width + 3) / 4 * 4; // each row is padded to whole 32-bit words
    const qsizetype rows = height;
    if (tableAt + 4 * qsizetype(colours) > pixelsAt || pixelsAt + stride * rows > file.size())
        return {};

    QRgb table[256];
    for (quint32 index = 0; index < colours; ++index) {
        const char* entry = file.data() + tableAt + 4 * index; // blue, green, red, unused
        table[index] = qRgb(uchar(entry[2]), uchar(entry[1]), uchar(entry[0]));
    }
    QImage image(width, int(rows), QImage::Format_RGB32);
    for (qsizetype row = 0; row < rows; ++row) {
        const auto* indices = reinterpret_cast<const uchar*>(file.data() + pixelsAt + row * stride);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(int(rows - 1 - row)));
        for (qsizetype x = 0; x < width; ++x) {
            // Entries from colours upwards were never filled in, so such an index rejects the
            // whole picture.
            if (indices[x] >= colours)
                return {};
            line[x] = table[indices[x]];
        }
    }
    return image;
}
