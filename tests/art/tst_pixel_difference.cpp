// The comparison the art check makes between a generated and a committed PNG: the same picture
// compressed differently passes, any change a person could see (or a program could, through the
// alpha channel) fails and is named.

#include "PixelDifference.h"

#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A small icon-like picture: opaque colours around one transparent pixel.
QImage picture() {
    // The rows below rely on these positions: black at 0,0, the transparent pixel at 1,1 and red
    // at 3,2, the bottom right corner.
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(qRgba(192, 192, 192, 255));
    image.setPixel(0, 0, qRgba(0, 0, 0, 255));
    image.setPixel(1, 1, qRgba(0, 0, 0, 0));
    image.setPixel(3, 2, qRgba(255, 0, 0, 255));
    return image;
}

// The image is taken by value, so the change does not reach the caller's picture.
QImage withPixel(QImage image, int x, int y, QRgb colour) {
    image.setPixel(x, y, colour);
    return image;
}

bool writePng(const QImage& image, const QString& file, int compression) {
    QImageWriter writer(file, "png");
    writer.setCompression(compression);
    return writer.write(image);
}

} // namespace

class PixelDifferenceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void comparesDecodedPngs_data();
    void comparesDecodedPngs();

    void namesAFileThatDoesNotDecode();
};

// The rows vary only the committed file; the generated one is always the unchanged picture.
void PixelDifferenceTest::comparesDecodedPngs_data() {
    QTest::addColumn<QImage>("committed");
    QTest::addColumn<QString>("difference"); // a pattern; empty when the files must pass

    // A null string counts as empty, which marks this row as one that must pass.
    QTest::newRow("same pixels, other compression") << picture() << QString();
    // A single step of red, 255 to 254, must be noticed. The pattern is anchored at both ends, so
    // it also fixes which colour is reported as found and which as expected.
    QTest::newRow("an opaque pixel recoloured")
        << withPixel(picture(), 3, 2, qRgba(254, 0, 0, 255))
        << QStringLiteral(
               "^pixel 3,2 is rgba\\(254, 0, 0, 255\\), expected rgba\\(255, 0, 0, 255\\)$");
    // The colour values stay 0, 0, 0 here and in the next row; only alpha changes, so a comparison
    // that ignored it would miss both.
    QTest::newRow("the transparent pixel made opaque")
        << withPixel(picture(), 1, 1, qRgba(0, 0, 0, 255)) << QStringLiteral("^pixel 1,1 is ");
    QTest::newRow("an opaque pixel made transparent")
        << withPixel(picture(), 0, 0, qRgba(0, 0, 0, 0)) << QStringLiteral("^pixel 0,0 is ");
    QTest::newRow("another size") << picture().copy(0, 0, 4, 2)
                                  << QStringLiteral("^size 4 x 2, expected 4 x 3$");
    // Every pixel the same colour, but saved without an alpha channel.
    QImage opaque = picture();
    // Pixel 1,1 still differs from the generated picture in alpha, but the pattern wants the
    // formats named, so the report must be about them and not about that pixel.
    opaque.setPixel(1, 1, qRgba(0, 0, 0, 255));
    QTest::newRow("alpha channel dropped")
        << opaque.convertToFormat(QImage::Format_RGB32)
        << QStringLiteral("without alpha\\), expected format .* \\(with alpha\\)$");
}

void PixelDifferenceTest::comparesDecodedPngs() {
    QFETCH(QImage, committed);
    QFETCH(QString, difference);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString generatedFile = dir.filePath(QStringLiteral("generated.png"));
    const QString committedFile = dir.filePath(QStringLiteral("committed.png"));
    QVERIFY(writePng(picture(), generatedFile, 9));
    QVERIFY(writePng(committed, committedFile, 0));

    // The generated file goes first, as the expected side; swapping the arguments would swap the
    // values in the messages.
    const QString found = artgen::fileDifference(generatedFile, committedFile);
    // Needs its own branch, because an empty pattern matches every text and would let a reported
    // difference pass.
    if (difference.isEmpty()) {
        QVERIFY2(found.isEmpty(), qPrintable(found));
    } else {
        QVERIFY2(QRegularExpression(difference).match(found).hasMatch(),
                 qPrintable(QStringLiteral("reported \"%1\"").arg(found)));
    }
}

void PixelDifferenceTest::namesAFileThatDoesNotDecode() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString goodFile = dir.filePath(QStringLiteral("good.png"));
    const QString brokenFile = dir.filePath(QStringLiteral("broken.png"));
    QVERIFY(writePng(picture(), goodFile, 9));
    QFile broken(brokenFile);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The text starts with the PNG signature, but no valid chunk follows it.
    broken.write("\x89PNG\r\n\x1a\n truncated");
    // Closing writes out the buffered bytes before the comparison opens the file by name.
    broken.close();

    // The broken file takes each side once, and the message must name it both times, not the good
    // one.
    for (const auto& [expected, actual] :
         {std::pair{goodFile, brokenFile}, std::pair{brokenFile, goodFile}}) {
        const QString found = artgen::fileDifference(expected, actual);
        QVERIFY2(found.startsWith(brokenFile + QStringLiteral(" does not decode")),
                 qPrintable(found));
    }
}

QTEST_APPLESS_MAIN(PixelDifferenceTest)
#include "tst_pixel_difference.moc"
