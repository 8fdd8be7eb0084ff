// The nine committed pictures as Qt reads them: 8-bit BMPs with their colour tables, the colours
// they show, and what must hold between them (one head for all five faces, the turned hands).

#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QtTest>

#include <functional>

namespace {

// The colours are all different, so looking a name up by its colour has one answer.
const QMap<QString, QRgb>& namedColours() {
    static const QMap<QString, QRgb> colours{
        {QStringLiteral("light grey"), qRgb(192, 192, 192)},
        {QStringLiteral("black"), qRgb(0, 0, 0)},
        {QStringLiteral("near-black"), qRgb(0, 0, 4)},
        {QStringLiteral("light yellow"), qRgb(255, 255, 128)},
        {QStringLiteral("white"), qRgb(255, 255, 255)},
        {QStringLiteral("red"), qRgb(255, 0, 0)},
        {QStringLiteral("cyan"), qRgb(0, 255, 255)},
        {QStringLiteral("light cyan"), qRgb(128, 255, 255)},
    };
    return colours;
}

const QRgb grey = qRgb(192, 192, 192);
const QRgb black = qRgb(0, 0, 0);
// It differs from black only by 4 in blue, yet comparisons here are exact, so the two count as
// different colours.
const QRgb nearBlack = qRgb(0, 0, 4);

// Searches the map by value. A colour with no name gets its numbers instead, for example "rgb(1,
// 2, 3)", so two different stray colours stay apart in a set of names and can be told from the
// failure message.
QString colourName(QRgb colour) {
    return namedColours().key(
        colour,
        QStringLiteral("rgb(%1, %2, %3)").arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour)));
}

QString pictureFile(const QString& name) {
    return QStringLiteral(YUBIKAO_ASSETS_DIR "/pictures/%1.bmp").arg(name);
}

// Gives a null image when the file cannot be read or decoded, so each test has to rule that out
// before its loops: a null image has no pixels, and a loop over none of them passes.
QImage loadPicture(const QString& name) {
    return QImage(pictureFile(name), "bmp");
}

const QStringList faceNames{"I1_0", "I1_1", "I1_2", "I1_3", "I1_4"};

} // namespace

class PictureFilesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void formatAndColours_data();
    void formatAndColours();

    void facesShareOneHeadAndBackground();

    // Qt Test finds a test's rows through the slot of the same name ending in _data. This one
    // hands over to the shared table, which is declared outside the slots so that it is not run as
    // a test itself.
    void headTouchesAllFourEdges_data() { faceTable(); }
    void headTouchesAllFourEdges();

    void handTurnedFromItsDrawing_data();
    void handTurnedFromItsDrawing();

private:
    static void faceTable();
};

// The row's tag is also the name of the picture: the test loads the file by it, so a tag cannot be
// reworded freely.
void PictureFilesTest::formatAndColours_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("colourTableLength");
    QTest::addColumn<QStringList>("colours");

    const QStringList faceColours{"light grey", "black", "light yellow", "white", "red"};
    QTest::newRow("I1_0") << 34 << 34 << 256 << faceColours + QStringList{"cyan"};
    QTest::newRow("I1_1") << 34 << 34 << 256 << faceColours + QStringList{"cyan"};
    QTest::newRow("I1_2") << 34 << 34 << 256 << faceColours + QStringList{"light cyan"};
    QTest::newRow("I1_3") << 34 << 34 << 256 << faceColours + QStringList{"light cyan"};
    QTest::newRow("I1_4") << 34 << 34 << 256 << faceColours + QStringList{"light cyan"};
    QTest::newRow("I2_0") << 40 << 35 << 228 << QStringList{"light grey", "black", "white"};
    QTest::newRow("I2_1") << 35 << 40 << 228 << QStringList{"light grey", "near-black", "white"};
    QTest::newRow("I2_2") << 40 << 35 << 228
                          << QStringList{"light grey", "near-black", "black", "white"};
    QTest::newRow("I2_3") << 35 << 40 << 249 << QStringList{"light grey", "near-black", "white"};
}

// An uncompressed BMP of 8 bits a pixel with its colour table: a 54-byte header, the table, and a
// byte a pixel in rows padded to 32 bits, which Qt reads as an indexed image with that table.
void PictureFilesTest::formatAndColours() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, colourTableLength);
    QFETCH(QStringList, colours);

    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const QImage picture = loadPicture(name);
    QCOMPARE(picture.format(), QImage::Format_Indexed8);
    QCOMPARE(picture.size(), QSize(width, height));
    QCOMPARE(picture.colorCount(), colourTableLength);
    // The division rounds the row length up to a multiple of four. I1_0 is 34 wide, so 37 / 4 * 4
    // gives 36 bytes a row, and the file must have 54 + 1024 + 36 * 34 = 2302 bytes.
    QCOMPARE(QFileInfo(pictureFile(name)).size(),
             54 + 4 * colourTableLength + (width + 3) / 4 * 4 * height);

    // Exactly these colours: a missing one means a feature was lost, an extra one a stray pixel.
    QSet<QString> used;
    // Goes by the pixels, not the colour table, so table entries that no pixel uses do not count.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            used.insert(colourName(picture.pixel(x, y)));
        }
    }
    const QSet<QString> expected(colours.begin(), colours.end());
    // A set has no fixed order; both lists are sorted so that the message can be compared by eye.
    QStringList usedNames = used.values();
    usedNames.sort();
    colours.sort();
    QVERIFY2(used == expected, qPrintable(QStringLiteral("uses {%1}, expected {%2}")
                                              .arg(usedNames.join(", "), colours.join(", "))));
}

void PictureFilesTest::facesShareOneHeadAndBackground() {
    // The faces are stacked in one box; if their heads differed, the head would jump when the
    // face changes. The front face is the reference.
    const QImage front = loadPicture(QStringLiteral("I1_4"));
    // Null images all have the same empty size, so without this check five unreadable files would
    // pass. Once the front face is known to be good, the size comparison below catches another
    // face that fails to load.
    QVERIFY(!front.isNull());
    for (const QString& name : faceNames) {
        const QImage face = loadPicture(name);
        QCOMPARE(face.size(), front.size());
        for (int y = 0; y < face.height(); ++y) {
            for (int x = 0; x < face.width(); ++x) {
                // Only whether a pixel is background has to agree with the front face. Inside the
                // head the colours may differ, as the features do.
                const bool background = face.pixel(x, y) == grey;
                QVERIFY2(background == (front.pixel(x, y) == grey),
                         qPrintable(QStringLiteral("%1: pixel %2,%3 is %4 where the front face "
                                                   "is %5")
                                        .arg(name)
                                        .arg(x)
                                        .arg(y)
                                        .arg(colourName(face.pixel(x, y)),
                                             colourName(front.pixel(x, y)))));
                // The head's rim, next to the grey or the picture's edge, is its black outline.
                const auto outside = [&](int nx, int ny) {
                    // The bounds test comes first, since a pixel outside the picture must not be
                    // asked for; being outside also counts as background, so a head pixel on the
                    // picture's edge belongs to the rim.
                    return !face.valid(nx, ny) || face.pixel(nx, ny) == grey;
                };
                // Only the four side neighbours count. A head pixel that meets the grey just at a
                // corner is not rim and may have another colour.
                const bool rim = !background && (outside(x - 1, y) || outside(x + 1, y) ||
                                                 outside(x, y - 1) || outside(x, y + 1));
                QVERIFY2(!rim || face.pixel(x, y) == black,
                         qPrintable(QStringLiteral("%1: the head's outline at %2,%3 is %4")
                                        .arg(name)
                                        .arg(x)
                                        .arg(y)
                                        .arg(colourName(face.pixel(x, y)))));
            }
        }
    }
}

// One row for each face, with the file name as both tag and value.
void PictureFilesTest::faceTable() {
    QTest::addColumn<QString>("face");
    for (const QString& name : faceNames) {
        QTest::newRow(qPrintable(name)) << name;
    }
}

void PictureFilesTest::headTouchesAllFourEdges() {
    QFETCH(QString, face);
    const QImage picture = loadPicture(face);
    QVERIFY(!picture.isNull());

    // Walks one edge and stops at the first pixel that is not background. The callback turns a
    // position along the edge into a pixel, so the same loop serves rows and columns.
    const auto edgeHasHead = [&](int length, const std::function<QRgb(int)>& pixelAt) {
        for (int i = 0; i < length; ++i) {
            if (pixelAt(i) != grey) {
                return true;
            }
        }
        return false;
    };
    // The last valid row and column: for a picture of 34 x 34 both are 33.
    const int bottom = picture.height() - 1;
    const int right = picture.width() - 1;
    QVERIFY2(edgeHasHead(picture.width(), [&](int x) { return picture.pixel(x, 0); }), "top edge");
    QVERIFY2(edgeHasHead(picture.width(), [&](int x) { return picture.pixel(x, bottom); }),
             "bottom");
    QVERIFY2(edgeHasHead(picture.height(), [&](int y) { return picture.pixel(0, y); }),
             "left edge");
    QVERIFY2(edgeHasHead(picture.height(), [&](int y) { return picture.pixel(right, y); }),
             "right");
}

// The tag names the turned picture and the column names the drawing it is checked against.
void PictureFilesTest::handTurnedFromItsDrawing_data() {
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<bool>("quarterTurnClockwise"); // otherwise mirrored about the diagonal

    // Pointing left turned clockwise points up: finger at the top, cuff at the bottom.
    QTest::newRow("I2_1") << QStringLiteral("I2_0") << true;
    // Pointing right mirrored about the diagonal points down, thumb on the left.
    QTest::newRow("I2_3") << QStringLiteral("I2_2") << false;
}

void PictureFilesTest::handTurnedFromItsDrawing() {
    QFETCH(QString, drawing);
    QFETCH(bool, quarterTurnClockwise);
    const QImage source = loadPicture(drawing);
    const QImage turned = loadPicture(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(!source.isNull());
    // Width and height change places: I2_0 is 40 x 35 and I2_1 is 35 x 40. These checks also keep
    // the swapped coordinates below inside the source.
    QCOMPARE(turned.width(), source.height());
    QCOMPARE(turned.height(), source.width());

    for (int y = 0; y < turned.height(); ++y) {
        for (int x = 0; x < turned.width(); ++x) {
            // Works backwards from each turned pixel to its source. With a source 35 high, a
            // clockwise turn takes the top left pixel 0,0 from 0,34, the bottom left of the
            // drawing, and the top right 34,0 from 0,0. The mirrored case just swaps the
            // coordinates, so 34,0 comes from 0,34.
            const QRgb original = quarterTurnClockwise ? source.pixel(y, source.height() - 1 - x)
                                                       : source.pixel(y, x);
            // The turned hands have near-black where their drawings have black. Near-black in the
            // drawing stays as it is, so both shades of I2_2 become the single one of I2_3.
            const QRgb expected = original == black ? nearBlack : original;
            QVERIFY2(turned.pixel(x, y) == expected,
                     qPrintable(QStringLiteral("pixel %1,%2 is %3, expected %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(colourName(turned.pixel(x, y)), colourName(expected))));
        }
    }
}

// Runs without an application object; the tests only load images and compare their pixels.
QTEST_APPLESS_MAIN(PictureFilesTest)
#include "tst_picture_files.moc"
