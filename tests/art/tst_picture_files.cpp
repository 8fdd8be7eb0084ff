// The nine committed pictures: their headers and colour-table lengths as stored, their colours as
// Qt decodes them, and what must hold between them (one head for all five faces, the turned hands).

#include "BmpPicture.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QtTest>

#include <functional>

namespace {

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
const QRgb nearBlack = qRgb(0, 0, 4);

QString colourName(QRgb colour) {
    return namedColours().key(
        colour,
        QStringLiteral("rgb(%1, %2, %3)").arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour)));
}

BmpPicture loadPicture(const QString& name) {
    QFile file(QStringLiteral(YUBIKAO_PICTURES_DIR "/%1.bmp").arg(name));
    if (!file.open(QIODevice::ReadOnly)) {
        BmpPicture missing;
        missing.problem = file.fileName() + QStringLiteral(": cannot open");
        return missing;
    }
    BmpPicture picture = readBmpPicture(file.readAll());
    if (!picture.problem.isEmpty()) {
        picture.problem.prepend(file.fileName() + QStringLiteral(": "));
    }
    return picture;
}

const QStringList faceNames{"I1_0", "I1_1", "I1_2", "I1_3", "I1_4"};

} // namespace

class PictureFilesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void headerAndColours_data();
    void headerAndColours();

    void facesShareOneHeadAndBackground();

    void headTouchesAllFourEdges_data() { faceTable(); }
    void headTouchesAllFourEdges();

    void handTurnedFromItsDrawing_data();
    void handTurnedFromItsDrawing();

private:
    static void faceTable();
};

void PictureFilesTest::headerAndColours_data() {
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

void PictureFilesTest::headerAndColours() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, colourTableLength);
    QFETCH(QStringList, colours);

    const BmpPicture picture = loadPicture(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY2(picture.problem.isEmpty(), qPrintable(picture.problem));
    QCOMPARE(picture.width, width);
    QCOMPARE(picture.height, height);
    QCOMPARE(picture.bitsPerPixel, 8u);
    QCOMPARE(picture.coloursUsed, static_cast<quint32>(colourTableLength));

    // Exactly these colours: a missing one means a feature was lost, an extra one a stray pixel.
    QSet<QString> used;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            used.insert(colourName(picture.at(x, y)));
        }
    }
    const QSet<QString> expected(colours.begin(), colours.end());
    QStringList usedNames = used.values();
    usedNames.sort();
    colours.sort();
    QVERIFY2(used == expected, qPrintable(QStringLiteral("uses {%1}, expected {%2}")
                                              .arg(usedNames.join(", "), colours.join(", "))));
}

void PictureFilesTest::facesShareOneHeadAndBackground() {
    // The faces are stacked in one box; if their heads differed, the head would jump when the
    // face changes. The front face is the reference.
    const BmpPicture front = loadPicture(QStringLiteral("I1_4"));
    QVERIFY2(front.problem.isEmpty(), qPrintable(front.problem));
    for (const QString& name : faceNames) {
        const BmpPicture face = loadPicture(name);
        QVERIFY2(face.problem.isEmpty(), qPrintable(face.problem));
        for (int y = 0; y < face.height; ++y) {
            for (int x = 0; x < face.width; ++x) {
                const bool background = face.at(x, y) == grey;
                QVERIFY2(
                    background == (front.at(x, y) == grey),
                    qPrintable(QStringLiteral("%1: pixel %2,%3 is %4 where the front face "
                                              "is %5")
                                   .arg(name)
                                   .arg(x)
                                   .arg(y)
                                   .arg(colourName(face.at(x, y)), colourName(front.at(x, y)))));
                // The head's rim, next to the grey or the picture's edge, is its black outline.
                const auto outside = [&](int nx, int ny) {
                    return nx < 0 || ny < 0 || nx >= face.width || ny >= face.height ||
                           face.at(nx, ny) == grey;
                };
                const bool rim = !background && (outside(x - 1, y) || outside(x + 1, y) ||
                                                 outside(x, y - 1) || outside(x, y + 1));
                QVERIFY2(!rim || face.at(x, y) == black,
                         qPrintable(QStringLiteral("%1: the head's outline at %2,%3 is %4")
                                        .arg(name)
                                        .arg(x)
                                        .arg(y)
                                        .arg(colourName(face.at(x, y)))));
            }
        }
    }
}

void PictureFilesTest::faceTable() {
    QTest::addColumn<QString>("face");
    for (const QString& name : faceNames) {
        QTest::newRow(qPrintable(name)) << name;
    }
}

void PictureFilesTest::headTouchesAllFourEdges() {
    QFETCH(QString, face);
    const BmpPicture picture = loadPicture(face);
    QVERIFY2(picture.problem.isEmpty(), qPrintable(picture.problem));

    const auto edgeHasHead = [&](int length, const std::function<QRgb(int)>& pixelAt) {
        for (int i = 0; i < length; ++i) {
            if (pixelAt(i) != grey) {
                return true;
            }
        }
        return false;
    };
    const int bottom = picture.height - 1;
    const int right = picture.width - 1;
    QVERIFY2(edgeHasHead(picture.width, [&](int x) { return picture.at(x, 0); }), "top edge");
    QVERIFY2(edgeHasHead(picture.width, [&](int x) { return picture.at(x, bottom); }), "bottom");
    QVERIFY2(edgeHasHead(picture.height, [&](int y) { return picture.at(0, y); }), "left edge");
    QVERIFY2(edgeHasHead(picture.height, [&](int y) { return picture.at(right, y); }), "right");
}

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
    const BmpPicture source = loadPicture(drawing);
    const BmpPicture turned = loadPicture(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY2(source.problem.isEmpty(), qPrintable(source.problem));
    QVERIFY2(turned.problem.isEmpty(), qPrintable(turned.problem));
    QCOMPARE(turned.width, source.height);
    QCOMPARE(turned.height, source.width);

    for (int y = 0; y < turned.height; ++y) {
        for (int x = 0; x < turned.width; ++x) {
            const QRgb original =
                quarterTurnClockwise ? source.at(y, source.height - 1 - x) : source.at(y, x);
            const QRgb expected = original == black ? nearBlack : original;
            QVERIFY2(turned.at(x, y) == expected,
                     qPrintable(QStringLiteral("pixel %1,%2 is %3, expected %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(colourName(turned.at(x, y)), colourName(expected))));
        }
    }
}

QTEST_APPLESS_MAIN(PictureFilesTest)
#include "tst_picture_files.moc"
