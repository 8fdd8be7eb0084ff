#include "ArtImages.h"

#include <QSet>
#include <QTransform>

#include <cstring>

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
// Shows as black, but is a colour of its own in the outlines of the hands other than the left one.
const QRgb kNearBlack = qRgb(0, 0, 4);

// Every colour a picture may use, in the order the colour tables list them: light grey, black,
// near-black, light yellow, white, red, cyan, light cyan.
const QList<QRgb> kGameColours{
    qRgb(192, 192, 192), kBlack,          kNearBlack,        qRgb(255, 255, 128),
    qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 255, 255), qRgb(128, 255, 255)};

QImage readGameMap(const QString& file, int width, int height) {
    const QImage image = readPixelMap(file, width, height);
    checkColours(image, kGameColours, file, "one of the game's colours");
    return image;
}

// An uncompressed BMP whose colour table has tableLength entries: the colours the picture uses,
// in the game's order, then black. Qt writes an indexed image of more than 16 colours with 8 bits
// a pixel and its whole colour table.
void writePicture(const QString& file, const QImage& image, int tableLength) {
    QSet<QRgb> used;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            used.insert(image.pixel(x, y));
    QList<QRgb> table;
    for (const QRgb colour : kGameColours)
        if (used.contains(colour))
            table.append(colour);
    table.resize(tableLength, kBlack);
    QImage indexed(image.size(), QImage::Format_Indexed8);
    // Qt writes each row whole, with the bytes that pad it to 32 bits.
    std::memset(indexed.bits(), 0, static_cast<std::size_t>(indexed.sizeInBytes()));
    indexed.setColorTable(table);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            indexed.setPixel(x, y, static_cast<uint>(table.indexOf(image.pixel(x, y))));
    writeImage(file, indexed);
}

} // namespace

void writeGamePictures(const QString& artDir, const QString& picturesDir) {
    for (const QString face : {"I1_0", "I1_1", "I1_2", "I1_3", "I1_4"})
        writePicture(picturesDir + u'/' + face + ".bmp",
                     readGameMap(artDir + u'/' + face + ".txt", 34, 34), 256);
    // The upward and downward hands are the sideways drawings turned a quarter turn clockwise,
    // and mirrored about the top-left to bottom-right diagonal, their outline in near-black
    // like the right hand's.
    const auto turned = [](const QImage& image, bool mirrored) {
        QImage turned = image.transformed(QTransform().rotate(90)).mirrored(mirrored, false);
        for (int y = 0; y < turned.height(); ++y)
            for (int x = 0; x < turned.width(); ++x)
                if (turned.pixel(x, y) == kBlack)
                    turned.setPixel(x, y, kNearBlack);
        return turned;
    };
    const QImage left = readGameMap(artDir + "/I2_0.txt", 40, 35);
    const QImage right = readGameMap(artDir + "/I2_2.txt", 40, 35);
    writePicture(picturesDir + "/I2_0.bmp", left, 228);
    writePicture(picturesDir + "/I2_1.bmp", turned(left, false), 228);
    writePicture(picturesDir + "/I2_2.bmp", right, 228);
    writePicture(picturesDir + "/I2_3.bmp", turned(right, true), 249);
}
