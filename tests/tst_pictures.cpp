#include "GameFixture.h"
#include "window/Pictures.h"

#include <QAccessible>
#include <QDir>
#include <QPainter>

namespace {

// The colours a picture is made of, for telling stretched pixels from smoothed ones.
QSet<QRgb> coloursOf(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) | 0xFF000000u);
    return colours;
}

QImage renderAtScale(QWidget* widget, qreal scale) {
    QImage image(widget->size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::magenta);
    widget->render(&image);
    return image;
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyControlHoldsItsPicture_data();
    void everyControlHoldsItsPicture();
    void picturesStayCrispAtEveryScale_data();
    void picturesStayCrispAtEveryScale();
    void greyStaysGreyOnAnyBackground();
    void allHandsShowWholeAroundTheFace();
    void anUndecodablePictureIsNamed();
    void windowCarriesTheIcon();
};

void PicturesTest::initTestCase() {
    PictureBox::installAccessibility(); // as the program does at start-up
}

void PicturesTest::everyControlHoldsItsPicture_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("spoken"); // what a screen reader says the picture shows
    const QSize face(34, 34), across(40, 35), upright(35, 40);
    QTest::newRow("face right") << "I1(0)"
                                << "I1_0.bmp" << face << "顔：右向き";
    QTest::newRow("face left") << "I1(1)"
                               << "I1_1.bmp" << face << "顔：左向き";
    QTest::newRow("face down") << "I1(2)"
                               << "I1_2.bmp" << face << "顔：下向き";
    QTest::newRow("face up") << "I1(3)"
                             << "I1_3.bmp" << face << "顔：上向き";
    QTest::newRow("front face") << "I1(4)"
                                << "I1_4.bmp" << face << "顔：正面";
    QTest::newRow("hand left") << "I2(0)"
                               << "I2_0.bmp" << across << "手：左を指す";
    QTest::newRow("hand up") << "I2(1)"
                             << "I2_1.bmp" << upright << "手：上を指す";
    QTest::newRow("hand right") << "I2(2)"
                                << "I2_2.bmp" << across << "手：右を指す";
    QTest::newRow("hand down") << "I2(3)"
                               << "I2_3.bmp" << upright << "手：下を指す";
}

// Each control shows the committed picture file, read from the source tree, and a screen reader
// speaks it as a graphic named by what it shows.
void PicturesTest::everyControlHoldsItsPicture() {
    QFETCH(QString, name);
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(QString, spoken);
    GameFixture game;
    auto* control = game.window.findChild<PictureBox*>(name);
    QVERIFY(control);
    const QImage committed(QStringLiteral(PICTURES_DIR "/") + file);
    QVERIFY(!committed.isNull());
    QCOMPARE(committed.size(), size);
    QCOMPARE(control->picture(), committed.convertToFormat(QImage::Format_RGB32));
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(control);
    QCOMPARE(reader->role(), QAccessible::Graphic);
    QCOMPARE(reader->text(QAccessible::Name), spoken);
}

void PicturesTest::picturesStayCrispAtEveryScale_data() {
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<qreal>("drawnBefore"); // the scale a box was drawn at first, or none
    QTest::newRow("1") << 1.0 << 0.0;
    QTest::newRow("1.5") << 1.5 << 0.0;
    QTest::newRow("2") << 2.0 << 0.0;
    QTest::newRow("1, after 2") << 1.0 << 2.0;
}

// At any display scale a box shows its picture stretched nearest-neighbour, as the raster engine
// stretches it unsmoothed: every colour of the picture and none it lacks, and in a hand's box,
// twice its picture, each picture pixel a clean square block of screen pixels. A box drawn at one
// scale and then at another follows the scale.
void PicturesTest::picturesStayCrispAtEveryScale() {
    QFETCH(qreal, scale);
    QFETCH(qreal, drawnBefore);
    GameFixture game;
    for (PictureBox* box : game.window.findChildren<PictureBox*>()) {
        const QImage& picture = box->picture();
        if (drawnBefore > 0)
            renderAtScale(box, drawnBefore);
        const QImage drawn = renderAtScale(box, scale);
        QImage unsmoothed(box->size() * scale, QImage::Format_RGB32);
        unsmoothed.setDevicePixelRatio(scale);
        QPainter(&unsmoothed).drawImage(box->rect(), picture);
        QCOMPARE(drawn, unsmoothed);
        QCOMPARE(coloursOf(drawn), coloursOf(picture));
        if (std::find(game.window.hands.begin(), game.window.hands.end(), box) ==
            game.window.hands.end())
            continue;
        QCOMPARE(box->size(), picture.size() * 2);
        const qreal block = 2 * scale;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                QCOMPARE(drawn.pixel(x, y), picture.pixel(int(x / block), int(y / block)));
    }
}

void PicturesTest::greyStaysGreyOnAnyBackground() {
    GameFixture game;
    QWidget* client = game.window.centralWidget();
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, Qt::magenta);
    client->setPalette(palette);
    client->setAutoFillBackground(true);
    for (PictureBox* picture : game.window.hands)
        picture->setVisible(true);

    const QImage drawn = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (PictureBox* picture : game.window.hands) {
        const QRect box = picture->geometry();
        QCOMPARE(drawn.pixel(box.topLeft()), qRgb(192, 192, 192));
        QCOMPARE(drawn.pixel(box.bottomRight()), qRgb(192, 192, 192));
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                QVERIFY(drawn.pixel(x, y) != qRgb(255, 0, 255));
    }
}

void PicturesTest::allHandsShowWholeAroundTheFace() {
    GameFixture game;
    QVERIFY(game.open());
    for (PictureBox* picture : game.window.hands)
        picture->setVisible(true);
    QWidget* client = game.window.centralWidget();
    for (PictureBox* picture : game.window.hands) {
        const QRect box = picture->geometry();
        for (const QPoint corner :
             {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight(), box.center()})
            QCOMPARE(client->childAt(corner), picture);
    }
    QCOMPARE(client->childAt(game.window.faces[4]->geometry().center()), game.window.faces[4]);

    // Kept for a person to look at: every hand around the face, each face in turn on top.
    const QString folder = QStringLiteral(SCREENSHOT_DIR);
    QDir().mkpath(folder);
    for (int index = 4; index >= 0; --index) {
        game.window.faces[index]->setVisible(true);
        game.window.grab().save(folder + QStringLiteral("/all-hands-face-%1.png").arg(index));
    }
}

void PicturesTest::anUndecodablePictureIsNamed() {
    const QString missing = QStringLiteral(":/pictures/no-such-face.bmp");
    try {
        loadPicture(missing);
        QFAIL("no error for a picture that is not there");
    } catch (const PictureError& error) {
        QVERIFY(QString::fromUtf8(error.what()).contains(missing));
    }
}

void PicturesTest::windowCarriesTheIcon() {
    GameFixture game;
    const QList<QSize> sizes = game.window.windowIcon().availableSizes();
    QVERIFY(sizes.contains(QSize(16, 16)));
    QVERIFY(sizes.contains(QSize(32, 32)));
}

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
