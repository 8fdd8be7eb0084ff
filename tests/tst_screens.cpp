#include "Patience.h"
#include "window/ScreenPlacement.h"

#include <QScreen>
#include <QtTest>

// Run on two screens side by side (support/two-screens.json): the main screen on the right,
// and on the left a smaller one, lower down, as a laptop beside a monitor often stands.
class ScreensTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void aWindowFitsIntoTheScreenUnderItsPlace_data();
    void aWindowFitsIntoTheScreenUnderItsPlace();
};

void ScreensTest::initTestCase() {
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(1024, 0, 1920, 1080));
}

void ScreensTest::aWindowFitsIntoTheScreenUnderItsPlace_data() {
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("framePlace");
    // The window's frame is 444 x 484 here: the offscreen platform draws 2 pixels round it.
    // Too low for the side screen: raised on it just enough, not sent over to the main one.
    QTest::newRow("side screen") << QPoint(89, 250) << QRect(0, 120, 1024, 600)
                                 << QPoint(89, 720 - 484);
    // Above the side screen lies no screen at all: the main screen takes the window.
    QTest::newRow("no screen there")
        << QPoint(89, 60) << QRect(1024, 0, 1920, 1080) << QPoint(1024, 60);
}

void ScreensTest::aWindowFitsIntoTheScreenUnderItsPlace() {
    QFETCH(QPoint, place);
    QFETCH(QRect, screen);
    QFETCH(QPoint, framePlace);
    QWidget window;
    window.setFixedSize(440, 480);
    placeOnScreen(&window, place, {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, kPatienceMs));
    QTRY_COMPARE_WITH_TIMEOUT(window.frameGeometry().topLeft(), framePlace, kPatienceMs);
    QVERIFY(screen.contains(window.frameGeometry()));
}

QTEST_MAIN(ScreensTest)
#include "tst_screens.moc"
