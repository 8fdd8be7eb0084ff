#include "ArtImages.h"

#include <QDataStream>
#include <QFile>

#include <stdexcept>

namespace {

// The standard 16-colour Windows palette, in its usual order, and the two-colour one.
const QList<QRgb> kSixteenColours{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
const QList<QRgb> kTwoColours{qRgb(0, 0, 0), qRgb(255, 255, 255)};

// Rows bottom-up, each padded to whole 32-bit words, several pixels a byte, the leftmost in the
// high bits.
template <typename BitsOf> QByteArray packedRows(const QImage& image, int bits, BitsOf bitsOf) {
    QByteArray rows;
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row((image.width() * bits + 31) / 32 * 4, '\0');
        for (int x = 0; x < image.width(); ++x)
            row[x * bits / 8] =
                char(row[x * bits / 8] | bitsOf(image.pixel(x, y)) << (8 - bits - x * bits % 8));
        rows += row;
    }
    return rows;
}

// A Windows icon of paletted images, one or four bits a pixel (Qt's ICO writer writes one image
// of 32 bits). Each image is a bitmap twice its height: its colour rows, in which a colour not in
// its palette is the palette's first, black, and an AND mask set where the image is transparent.
void writeIco(const QString& file, const QList<std::pair<QImage, QList<QRgb>>>& images) {
    QByteArray directory, data;
    QDataStream entries(&directory, QIODevice::WriteOnly), bitmaps(&data, QIODevice::WriteOnly);
    entries.setByteOrder(QDataStream::LittleEndian);
    bitmaps.setByteOrder(QDataStream::LittleEndian);
    entries << quint16(0) << quint16(1) << quint16(images.size()); // an icon, not a cursor
    for (const auto& [image, palette] : images) {
        const quint16 bits = palette.size() == 2 ? 1 : 4;
        const QByteArray rows =
            packedRows(image, bits, [&](QRgb pixel) { return qMax(0, palette.indexOf(pixel)); }) +
            packedRows(image, 1, [](QRgb pixel) { return qAlpha(pixel) == 0 ? 1 : 0; });
        entries << quint8(image.width()) << quint8(image.height()) << quint8(palette.size())
                << quint8(0) << quint16(1) << bits << quint32(40 + 4 * palette.size() + rows.size())
                << quint32(6 + 16 * images.size() + data.size());
        bitmaps << quint32(40) << qint32(image.width()) << qint32(2 * image.height()) << quint16(1)
                << bits << quint32(0) << quint32(rows.size()) << quint32(0) << quint32(0)
                << quint32(0) << quint32(0);
        for (const QRgb colour : palette)
            bitmaps << quint8(qBlue(colour)) << quint8(qGreen(colour)) << quint8(qRed(colour))
                    << quint8(0);
        bitmaps.writeRawData(rows.constData(), int(rows.size()));
    }
    QFile ico(file);
    if (!ico.open(QIODevice::WriteOnly) ||
        ico.write(directory + data) != directory.size() + data.size())
        throw std::runtime_error(file.toStdString() + ": cannot write");
}

} // namespace

void writeProgramIcon(const QString& artDir, const QString& iconDir) {
    const QImage large = readPixelMap(artDir + "/icon_32.txt", 32, 32);
    const QImage small = readPixelMap(artDir + "/icon_16.txt", 16, 16);
    checkColours(large, kSixteenColours, artDir + "/icon_32.txt", "in the 16-colour palette");
    checkColours(small, kSixteenColours, artDir + "/icon_16.txt", "in the 16-colour palette");
    // In the two-colour image white stays white and every other colour becomes black.
    writeIco(iconDir + "/yubikao.ico",
             {{large, kTwoColours}, {large, kSixteenColours}, {small, kSixteenColours}});
    for (const QImage& image : {small, large}) {
        writeImage(iconDir + QStringLiteral("/yubikao-%1.png").arg(image.width()), image);
        writeImage(iconDir + QStringLiteral("/yubikao-%1.xpm").arg(image.width()), image);
    }
    // Software centres show larger icons, and a browser the web page's on a home screen (192 and
    // 512 pixels): each from the image drawn for the nearest size, scaled by a whole number, no
    // blurrier than the small ones.
    for (const auto& [image, factor] :
         {std::pair{small, 3}, {large, 2}, {large, 4}, {large, 6}, {large, 8}, {large, 16}})
        writeImage(
            iconDir + QStringLiteral("/yubikao-%1.png").arg(image.width() * factor),
            image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}
