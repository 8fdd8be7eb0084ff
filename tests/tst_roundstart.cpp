#include "GameFixture.h"
#include "game/ClockRandomSource.h"
#include "game/Draws.h"

#include <cmath>

namespace {
const float kJustBelowOne = std::nextafter(1.0f, 0.0f);
}

class RoundStartTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startHandsTheRoundToTheRightTurn_data();
    void startHandsTheRoundToTheRightTurn();
    void startResetsTheBoardToTheFrontFaceAlone();
    void clickDuringATurnDoesNothing();
    void tieOnTheFirstRoundLeavesTheRoleLabelEmpty();
    void productionSourceNeverReachesOne();
};

void RoundStartTest::startHandsTheRoundToTheRightTurn_data() {
    QTest::addColumn<float>("playerValue");
    QTest::addColumn<float>("computerValue");
    QTest::addColumn<QString>("playerDigit");
    QTest::addColumn<QString>("computerDigit");
    QTest::addColumn<bool>("fingerTurn");
    QTest::addColumn<bool>("faceTurn");
    QTest::newRow("9 against 0: finger turn") << 0.95f << 0.0f << "9"
                                              << "0" << true << false;
    QTest::newRow("0 against 9: face turn") << 0.0f << 0.95f << "0"
                                            << "9" << false << true;
    QTest::newRow("4 against 4: tie") << 0.41f << 0.49f << "4"
                                      << "4" << false << false;
    QTest::newRow("zero gives 0") << 0.0f << 0.5f << "0"
                                  << "5" << false << true;
    QTest::newRow("just below one gives 9") << kJustBelowOne << 0.5f << "9"
                                            << "5" << true << false;
    QTest::newRow("both just below one: tie") << kJustBelowOne << kJustBelowOne << "9"
                                              << "9" << false << false;
}

void RoundStartTest::startHandsTheRoundToTheRightTurn() {
    QFETCH(float, playerValue);
    QFETCH(float, computerValue);
    QFETCH(QString, playerDigit);
    QFETCH(QString, computerDigit);
    QFETCH(bool, fingerTurn);
    QFETCH(bool, faceTurn);
    GameFixture game;
    QVERIFY(game.open());
    game.form.L2->setCaption(QStringLiteral("顔")); // the role of some earlier turn
    game.random.script({playerValue, computerValue});

    game.form.C1->click();

    QCOMPARE(game.random.remaining(), std::size_t{0});
    QCOMPARE(game.form.Text1->text(), playerDigit);
    QCOMPARE(game.form.Text2->text(), computerDigit);
    QCOMPARE(game.form.T1->isEnabled(), fingerTurn);
    QCOMPARE(game.form.T2->isEnabled(), faceTurn);
    QCOMPARE(game.form.L1->caption(), QStringLiteral("あっちむいて"));
    QCOMPARE(game.form.L2->caption(), QStringLiteral("顔"));
    QVERIFY(!game.form.C1->isEnabled());

    // The next tick of T3 gives the button back only when no turn runs.
    GameFixture::tick(game.form.T3);
    const bool tie = !fingerTurn && !faceTurn;
    QCOMPARE(game.form.C1->isEnabled(), tie);
    QCOMPARE(game.form.L1->caption(), QStringLiteral("あっちむいて"));
}

void RoundStartTest::startResetsTheBoardToTheFrontFaceAlone() {
    GameFixture game;
    QVERIFY(game.open());
    for (PictureBox* picture : game.form.I1)
        picture->setVisible(picture != game.form.I1[4]);
    for (PictureBox* picture : game.form.I2)
        picture->setVisible(true);
    game.form.CpuDir = 3.0f;
    game.random.script({0.2f, 0.7f});

    game.form.C1->click();

    QCOMPARE(game.visiblePictures(), QSet<QString>{QStringLiteral("I1(4)")});
    QVERIFY(!game.form.CpuDir.has_value());
}

void RoundStartTest::clickDuringATurnDoesNothing() {
    GameFixture game;
    QVERIFY(game.open());
    game.random.script({0.75f, 0.2f});
    game.form.C1->click();
    for (int tick = 0; tick < 5; ++tick) {
        GameFixture::tick(game.form.T3);
        GameFixture::tick(game.form.T1);
    }
    game.form.C1->click();
    QTest::mouseClick(game.form.C1, Qt::LeftButton);
    QTest::keyClick(game.form.Text1, Qt::Key_Escape);
    QCOMPARE(game.random.overdrawn, 0);
    QCOMPARE(game.form.Text1->text(), QStringLiteral("7"));
    QVERIFY(game.form.T1->isEnabled());
}

void RoundStartTest::tieOnTheFirstRoundLeavesTheRoleLabelEmpty() {
    GameFixture game;
    QVERIFY(game.open());
    game.random.script({0.33f, 0.38f});
    QTest::mouseClick(game.form.C1, Qt::LeftButton);
    GameFixture::tick(game.form.T3);
    QVERIFY(game.form.C1->isEnabled());
    QVERIFY(game.form.L2->caption().isEmpty());
    QCOMPARE(game.visiblePictures(), QSet<QString>{QStringLiteral("I1(4)")});
}

void RoundStartTest::productionSourceNeverReachesOne() {
    // The largest value the source can give still makes a 9 and a direction of 4.
    ClockRandomSource source;
    source.seed(12345);
    for (int draw = 0; draw < 100000; ++draw) {
        const float value = source.next();
        QVERIFY(value >= 0.0f && value < 1.0f);
    }
    const float largest = 1.0f - 1.0f / (1u << 24);
    QCOMPARE(digitFrom(largest), 9.0f);
    QCOMPARE(directionFrom(largest), 4.0f);
    QCOMPARE(directionFrom(kJustBelowOne), 4.0f);
}

QTEST_MAIN(RoundStartTest)
#include "tst_roundstart.moc"
