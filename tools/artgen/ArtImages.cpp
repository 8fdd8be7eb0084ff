/*
 * Turns a text pixel map into a QImage, checks an image's colours and writes an image out.
 * readPixelMap first fills a hash from legend characters to colours, then looks up each pixel
 * character in it, so the legend must come before the rows. Failures go through fail, which
 * throws, so a caller gets a complete image or an exception.
 */
#include "ArtImages.h"

#include <QFile>
#include <QHash>
#include <QImageWriter>
#include <QRegularExpression>
#include <QTextStream>

#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString& where, const QString& reason) {
    throw std::runtime_error(QString(where + QStringLiteral(": ") + reason).toStdString());
}

} // namespace

QImage readPixelMap(const QString& file, int width, int height) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(file, QStringLiteral("cannot open"));
    QTextStream text(&in);
    QString line;
    int lineNumber = 0;
    // Counts only lines that were read: at the end of the file && stops before the increment, so
    // an error there names the last line.
    const auto nextLine = [&] { return text.readLineInto(&line) && ++lineNumber; };
    const auto where = [&] { return file + u':' + QString::number(lineNumber); };

    // Group 1 is the character, 2 the word transparent, 3 to 5 the channels: 'colour r 255 0 0
    // red' gives r, nothing, 255, 0, 0. Three digits would also let 999 through, hence the test
    // against 255 below.
    static const QRegularExpression legendLine(QStringLiteral(
        R"(^colour (\S) +(?:(transparent)|(\d{1,3}) +(\d{1,3}) +(\d{1,3}))(?: .*)?$)"));
    QHash<QChar, QRgb> legend;
    while (nextLine() && line != "pixels") {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QRegularExpressionMatch colour = legendLine.match(line);
        const int red = colour.captured(3).toInt(), green = colour.captured(4).toInt(),
                  blue = colour.captured(5).toInt();
        if (!colour.hasMatch() || qMax(red, qMax(green, blue)) > 255)
            fail(where(), QStringLiteral("expected 'colour C RED GREEN BLUE' (each 0 to 255), "
                                         "'colour C transparent' or 'pixels'"));
        if (legend.contains(colour.captured(1)[0]))
            fail(where(), QStringLiteral("'%1' is already in the legend").arg(colour.captured(1)));
        legend[colour.captured(1)[0]] =
            colour.hasCaptured(2) ? qRgba(0, 0, 0, 0) : qRgb(red, green, blue);
    }
    // readLineInto empties line at the end of the file, so a map without the marker fails here.
    if (line != "pixels")
        fail(where(), QStringLiteral("no 'pixels' line"));

    QImage image(width, height, QImage::Format_ARGB32);
    int row = 0;
    // Blank lines after the last row still raise row, but they hold no characters, so setPixel is
    // not reached with a row outside the image.
    for (; nextLine(); ++row) {
        if (row >= height && !line.isEmpty())
            fail(where(), QStringLiteral("more than the %1 pixel rows expected").arg(height));
        if (row < height && line.size() != width)
            fail(where(),
                 QStringLiteral("row is %1 pixels wide, expected %2").arg(line.size()).arg(width));
        for (int x = 0; x < line.size(); ++x) {
            if (!legend.contains(line[x]))
                fail(where(), QStringLiteral("unknown pixel character '%1' in column %2")
                                  .arg(line[x])
                                  .arg(x + 1));
            image.setPixel(x, row, legend[line[x]]);
        }
    }
    if (row < height)
        fail(where(), QStringLiteral("only %1 pixel rows, expected %2").arg(row).arg(height));
    return image;
}

void checkColours(const QImage& image, const QList<QRgb>& colours, const QString& file,
                  const char* whichColours) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) != 0 && !colours.contains(pixel))
                fail(file, QStringLiteral("colour %1 %2 %3 is not %4")
                               .arg(qRed(pixel))
                               .arg(qGreen(pixel))
                               .arg(qBlue(pixel))
                               .arg(QLatin1String(whichColours)));
        }
    }
}

void writeImage(const QString& file, QImage image) {
    // 96 dots an inch / 0.0254 metres an inch = 3779.5, rounded up. image is a copy, so the
    // caller's keeps its own resolution.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QImageWriter writer(file);
    if (!writer.write(image))
        fail(file, writer.errorString());
}
