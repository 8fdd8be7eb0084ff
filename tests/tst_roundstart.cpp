/*
 * Checks how a round starts: two scripted random values become the digits, a bigger player digit
 * enables the finger turn's timer, a smaller one the face turn's, and equal digits neither. The
 * script is read player first, computer second; a third value, the computer's direction, is drawn
 * when a turn ends. The game's timers are ticked by hand here, so a check can fall between the
 * click, the turn's tick and the button timer's tick. The last test opens no window and holds the
 * production random source below one.
 */
#include "GameFixture.h"
#include "game/ClockRandomSource.h"
#include "game/Draws.h"
#include "input/VirtualKeys.h"

#include <cmath>

namespace {
// The greatest float under one, the upper edge of what a draw may be: it must still give the digit
// 9 and the direction 4.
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

// Values in a row follow the order of the columns, and QFETCH finds them by column name and type,
// so a renamed column needs the same change in the test. The tie row uses 0.41 and 0.49, which
// differ as draws but both give 4: the digits are compared, not the values.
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
    game.window.roleLabel->setCaption(QStringLiteral("顔")); // the role of some earlier turn
    game.random.script({playerValue, computerValue});

    game.window.startButton->click();

    // Both values are used by the click itself, and the computer's direction is not drawn yet.
    QCOMPARE(game.random.remaining(), std::size_t{0});
    QCOMPARE(game.window.playerDigitBox->text(), playerDigit);
    QCOMPARE(game.window.computerDigitBox->text(), computerDigit);
    QCOMPARE(game.window.fingerTurnTimer->isEnabled(), fingerTurn);
    QCOMPARE(game.window.faceTurnTimer->isEnabled(), faceTurn);
    QCOMPARE(game.window.callLabel->caption(), QStringLiteral("あっちむいて"));
    // Even a finger turn leaves the old role standing here, because the role changes at the turn's
    // first tick and not at the click.
    QCOMPARE(game.window.roleLabel->caption(), QStringLiteral("顔"));
    QVERIFY(!game.window.startButton->isEnabled());

    // The next tick of the button's timer gives it back only when no turn runs.
    GameFixture::tick(game.window.startButtonTimer);
    const bool tie = !fingerTurn && !faceTurn;
    QCOMPARE(game.window.startButton->isEnabled(), tie);
    QCOMPARE(game.window.callLabel->caption(), QStringLiteral("あっちむいて"));
}

void RoundStartTest::startResetsTheBoardToTheFrontFaceAlone() {
    // A face turn ended with every arrow key down leaves four faces and the computer's hand.
    GameFixture game;
    QVERIFY(game.open());
    // The first round is 0 against 9, a face turn with 0.5 for the computer's hand; 0.2 and 0.7
    // are the digits of the second.
    game.random.script({0.0f, 0.95f, 0.5f, 0.2f, 0.7f});
    for (int key : kArrowKeysInReadingOrder)
        game.keys.hold(key);
    game.window.startButton->click();
    GameFixture::tick(game.window.faceTurnTimer);
    QCOMPARE(game.visiblePictures().size(), 5);
    // Keys still held would end the second face turn at its first tick and show their faces again,
    // spoiling the last check.
    game.keys.releaseAll();
    GameFixture::tick(game.window.startButtonTimer);

    game.window.startButton->click(); // 2 against 7: another face turn
    const QSet<QString> frontFaceAlone{QStringLiteral("front face")};
    QCOMPARE(game.visiblePictures(), frontFaceAlone);
    // Nor does the last turn's hand come back before this turn has drawn its own.
    GameFixture::tick(game.window.faceTurnTimer);
    QCOMPARE(game.visiblePictures(), frontFaceAlone);
}

void RoundStartTest::clickDuringATurnDoesNothing() {
    GameFixture game;
    QVERIFY(game.open());
    // 7 against 2 gives a finger turn and empties the script, so a second start would have to draw
    // more than there is.
    game.random.script({0.75f, 0.2f});
    game.window.startButton->click();
    for (int tick = 0; tick < 5; ++tick) {
        GameFixture::tick(game.window.startButtonTimer);
        GameFixture::tick(game.window.fingerTurnTimer);
    }
    game.window.startButton->click();
    QTest::mouseClick(game.window.startButton, Qt::LeftButton);
    QTest::keyClick(game.window.playerDigitBox, Qt::Key_Escape);
    QCOMPARE(game.random.overdrawn, 0);
    QCOMPARE(game.window.playerDigitBox->text(), QStringLiteral("7"));
    QVERIFY(game.window.fingerTurnTimer->isEnabled());
}

void RoundStartTest::tieOnTheFirstRoundLeavesTheRoleLabelEmpty() {
    GameFixture game;
    QVERIFY(game.open());
    // Both values give 3, so no turn ticks and nothing writes a role.
    game.random.script({0.33f, 0.38f});
    QTest::mouseClick(game.window.startButton, Qt::LeftButton);
    GameFixture::tick(game.window.startButtonTimer);
    QVERIFY(game.window.startButton->isEnabled());
    QVERIFY(game.window.roleLabel->caption().isEmpty());
    QCOMPARE(game.visiblePictures(), QSet<QString>{QStringLiteral("front face")});
}

void RoundStartTest::productionSourceNeverReachesOne() {
    // The largest value the source makes, of its engine's largest output, still makes a 9 and a
    // direction of 4.
    const float largest = ClockRandomSource::valueFrom(0xFFFFFFFFu);
    // The top of the range is where rounding matters: 0xFFFFFFFF has more bits than a float holds,
    // and a plain conversion rounds it up to 4294967296, which divided by 2^32 is exactly one.
    QVERIFY(largest < 1.0f);
    QCOMPARE(digitFrom(largest), 9);
    QCOMPARE(directionFrom(largest), 4);
    QCOMPARE(directionFrom(kJustBelowOne), 4);
}

QTEST_MAIN(RoundStartTest)
#include "tst_roundstart.moc"
