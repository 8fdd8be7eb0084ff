/*
 * Finds the first difference between two pictures and puts it into words, with an empty string for
 * none. fileDifference decodes both files and hands the images to pixelDifference, which compares
 * size, then format, then pixels from the top row down.
 */
#include "PixelDifference.h"

#include <QImageReader>
#include <QPixelFormat>

namespace artgen {
namespace {

QString describe(QImage::Format format) {
    const bool alpha = QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::UsesAlpha;
    return QStringLiteral("format %1 (%2 alpha)")
        .arg(static_cast<int>(format))
        .arg(alpha ? QStringLiteral("with") : QStringLiteral("without"));
}

QString describe(QRgb pixel) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(qRed(pixel))
        .arg(qGreen(pixel))
        .arg(qBlue(pixel))
        .arg(qAlpha(pixel));
}

} // namespace

QString pixelDifference(const QImage& expected, const QImage& actual) {
    if (expected.size() != actual.size())
        return QStringLiteral("size %1 x %2, expected %3 x %4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    // pixel() gives a QRgb whatever the format, so an opaque image with an alpha channel could
    // otherwise pass as equal to one without.
    if (expected.format() != actual.format())
        return QStringLiteral("%1, expected %2")
            .arg(describe(actual.format()), describe(expected.format()));
    // The sizes are equal by now, so each position lies inside both images.
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (expected.pixel(x, y) != actual.pixel(x, y))
                return QStringLiteral("pixel %1,%2 is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(describe(actual.pixel(x, y)), describe(expected.pixel(x, y)));
        }
    }
    return {};
}

QString fileDifference(const QString& expectedFile, const QString& actualFile) {
    QImageReader expectedReader(expectedFile);
    const QImage expected = expectedReader.read();
    // Null images are caught before the comparison: two files that both failed to decode would
    // have the same size and format, and so count as equal.
    if (expected.isNull())
        return expectedFile + QStringLiteral(" does not decode: ") + expectedReader.errorString();
    QImageReader actualReader(actualFile);
    const QImage actual = actualReader.read();
    if (actual.isNull())
        return actualFile + QStringLiteral(" does not decode: ") + actualReader.errorString();
    return pixelDifference(expected, actual);
}

} // namespace artgen
