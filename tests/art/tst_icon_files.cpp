// The program icon as Qt reads it: the three paletted images of the .ico, and the PNGs for the
// desktop and software centres, which are those images scaled up pixel for pixel.

#include <QImageReader>
#include <QtTest>

#include <tuple>

namespace {

QString iconFile(const QString& name) {
    return QStringLiteral(YUBIKAO_ASSETS_DIR "/icon/%1").arg(name);
}

// One image of the .ico: its colours, one or four bits a pixel as its directory entry says (Qt
// reads a paletted image's bits into its text), and transparent where its mask is set.
struct IconImage {
    int bitsPerPixel = 0;
    QImage pixels; // ARGB32
};

const QList<QRgb> sixteenColours{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

bool isTransparent(const QImage& image, int x, int y) {
    return qAlpha(image.pixel(x, y)) == 0;
}

} // namespace

class IconFilesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void iconImage_data();
    void iconImage();

    void twoColourImageHasTheSameOutline();

    void pngIsTheIconScaledUp_data();
    void pngIsTheIconScaledUp();

private:
    QList<IconImage> images_;
};

void IconFilesTest::initTestCase() {
    QImageReader reader(iconFile(QStringLiteral("yubikao.ico")), "ico");
    QCOMPARE(reader.imageCount(), 3);
    for (int index = 0; index < 3; ++index) {
        QVERIFY(reader.jumpToImage(index));
        QCOMPARE(reader.imageFormat(), QImage::Format_Indexed8); // paletted, not 32-bit
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        images_.append({image.text(QStringLiteral("_q_icoOrigDepth")).toInt(),
                        image.convertToFormat(QImage::Format_ARGB32)});
    }
}

void IconFilesTest::iconImage_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("bitsPerPixel");
    QTest::addColumn<QList<QRgb>>("palette");

    QTest::newRow("32 x 32, two colours")
        << 0 << 32 << 1 << QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)};
    QTest::newRow("32 x 32, 16 colours") << 1 << 32 << 4 << sixteenColours;
    QTest::newRow("16 x 16, 16 colours") << 2 << 16 << 4 << sixteenColours;
}

void IconFilesTest::iconImage() {
    QFETCH(int, index);
    QFETCH(int, size);
    QFETCH(int, bitsPerPixel);
    QFETCH(QList<QRgb>, palette);
    const IconImage& image = images_.at(index);
    QCOMPARE(image.pixels.size(), QSize(size, size));
    QCOMPARE(image.bitsPerPixel, bitsPerPixel);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            QVERIFY(isTransparent(image.pixels, x, y) ||
                    palette.contains(image.pixels.pixel(x, y)));

    // The window is drawn with a clear margin, so the desktop shows through all around it.
    for (int i = 0; i < size; ++i) {
        for (const QPoint border :
             {QPoint(i, 0), QPoint(i, size - 1), QPoint(0, i), QPoint(size - 1, i)}) {
            QVERIFY2(isTransparent(image.pixels, border.x(), border.y()),
                     qPrintable(QStringLiteral("border pixel %1,%2 is opaque")
                                    .arg(border.x())
                                    .arg(border.y())));
        }
    }
    QVERIFY2(!isTransparent(image.pixels, size / 2, size / 2), "the middle is transparent");
}

void IconFilesTest::twoColourImageHasTheSameOutline() {
    const QImage& twoColour = images_.at(0).pixels;
    const QImage& sixteenColour = images_.at(1).pixels;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            QVERIFY2(isTransparent(twoColour, x, y) == isTransparent(sixteenColour, x, y),
                     qPrintable(QStringLiteral("transparency differs at %1,%2").arg(x).arg(y)));
        }
    }
}

// Each size from the image drawn for the nearest smaller one, by a whole factor: no smoothing.
void IconFilesTest::pngIsTheIconScaledUp_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("factor");
    for (const auto& [size, index, factor] : {std::tuple{16, 2, 1},
                                              {32, 1, 1},
                                              {48, 2, 3},
                                              {64, 1, 2},
                                              {128, 1, 4},
                                              {192, 1, 6},
                                              {256, 1, 8},
                                              {512, 1, 16}})
        QTest::addRow("%d", size) << size << index << factor;
}

void IconFilesTest::pngIsTheIconScaledUp() {
    QFETCH(int, size);
    QFETCH(int, index);
    QFETCH(int, factor);
    const QString png = QStringLiteral("yubikao-%1.png").arg(size);
    QImage scaled;
    QVERIFY2(scaled.load(iconFile(png), "PNG"), qPrintable(png + " does not decode"));
    scaled = scaled.convertToFormat(QImage::Format_ARGB32);
    const QImage& original = images_.at(index).pixels;
    QCOMPARE(scaled.size(), QSize(size, size));
    QCOMPARE(original.size() * factor, scaled.size());
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int fromX = x / factor;
            const int fromY = y / factor;
            const bool same = isTransparent(scaled, x, y)
                                  ? isTransparent(original, fromX, fromY)
                                  : scaled.pixel(x, y) == original.pixel(fromX, fromY);
            QVERIFY2(same, qPrintable(QStringLiteral("pixel %1,%2 is not pixel %3,%4 of the icon")
                                          .arg(x)
                                          .arg(y)
                                          .arg(fromX)
                                          .arg(fromY)));
        }
    }
}

QTEST_APPLESS_MAIN(IconFilesTest)
#include "tst_icon_files.moc"
