#include "GameFixture.h"

namespace {

// Long enough for any timer or polling loop that kept the game awake to run many times over.
constexpr int kAWhileMilliseconds = 200;

// The real window, game, keyboard table and event loop, counting the ticks that reach the game.
struct RestingGame : KeyboardGameFixture {
    int ticks = 0;

    RestingGame() {
        for (ControlTimer* timer :
             {window.startButtonTimer, window.fingerTurnTimer, window.faceTurnTimer})
            QObject::connect(timer, &ControlTimer::timeout, &window, [this] { ++ticks; });
    }

    // Ticks that reach the game over a while, once every tick asked for has come; -1 when they
    // never all came.
    int ticksOverAWhile() {
        if (!QTest::qWaitFor(
                [this] {
                    return !window.startButtonTimer->isTickDue() &&
                           !window.fingerTurnTimer->isTickDue() &&
                           !window.faceTurnTimer->isTickDue();
                },
                kPatienceMs)) {
            qWarning("timed out: waited %d ms for every tick asked for to come", kPatienceMs);
            return -1;
        }
        ticks = 0;
        QTest::qWait(kAWhileMilliseconds);
        return ticks;
    }

    bool turnRunning() const {
        return window.fingerTurnTimer->isEnabled() || window.faceTurnTimer->isEnabled();
    }
};

} // namespace

class RestingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anIdleGameRunsNoHandler();
    void aWaitingTurnRunsNoHandlerAndStillWaits();
    void aKeyEndsTheWaitingTurnThroughTheEventLoop();
    void theButtonComesBackAfterATieWithoutInput();
    void aKeyHeldBeforeTheRoundEndsTheTurnAtItsFirstTick();
};

void RestingTest::anIdleGameRunsNoHandler() {
    RestingGame game;
    QVERIFY(game.open());
    QCOMPARE(game.ticksOverAWhile(), 0);
    // Resting is not disabling: the timer that gives the button back is still enabled.
    QVERIFY(game.window.startButtonTimer->isEnabled());
}

void RestingTest::aWaitingTurnRunsNoHandlerAndStillWaits() {
    RestingGame game;
    QVERIFY(game.open());
    game.random.script({kPlayerBigger, kPlayerSmaller});
    game.window.startButton->click();
    QCOMPARE(game.ticksOverAWhile(), 0);
    QVERIFY(game.window.fingerTurnTimer->isEnabled());
    QVERIFY(!game.window.startButton->isEnabled());
    QCOMPARE(game.window.roleLabel->caption(), QStringLiteral("指"));

    // A key that is no arrow changes nothing a tick reads: the turn waits on and runs nothing.
    game.ticks = 0;
    QTest::keyClick(&game.window, Qt::Key_A);
    QTest::qWait(kAWhileMilliseconds);
    QCOMPARE(game.ticks, 0);
    QVERIFY(game.window.fingerTurnTimer->isEnabled());
    QCOMPARE(game.window.callLabel->caption(), QStringLiteral("あっちむいて"));
}

void RestingTest::aKeyEndsTheWaitingTurnThroughTheEventLoop() {
    RestingGame game;
    QVERIFY(game.open());
    game.random.script({kPlayerSmaller, kPlayerBigger, 0.3f});
    game.window.startButton->click();
    QCOMPARE(game.ticksOverAWhile(), 0);

    // Checked right after the game's own handler of each turn tick: a start button given back
    // inside the tick that ends the turn would come before the pictures are shown.
    bool buttonBackWithinTheTurnTick = false;
    QObject::connect(game.window.faceTurnTimer, &ControlTimer::timeout, &game.window,
                     [&] { buttonBackWithinTheTurnTick |= game.window.startButton->isEnabled(); });

    QTest::keyPress(&game.window, Qt::Key_Up);
    // The key event itself only woke the timers; the tick that reads the key is still to come.
    QCOMPARE(game.ticks, 0);
    QVERIFY(game.window.faceTurnTimer->isEnabled());

    QTRY_COMPARE_WITH_TIMEOUT(game.window.callLabel->caption(), QStringLiteral("ホイ!"),
                              kPatienceMs);
    QVERIFY(!game.window.faceTurnTimer->isEnabled());
    QVERIFY(!game.window.faces[FaceUp]->isHidden());
    QVERIFY(!game.window.hands[HandUp]->isHidden()); // the computer's draw of 0.3
    // The key is still down, and no other input comes: the button is back all the same.
    QTRY_VERIFY_WITH_TIMEOUT(game.window.startButton->isEnabled(), kPatienceMs);
    QVERIFY(!buttonBackWithinTheTurnTick);
    QCOMPARE(game.ticksOverAWhile(), 0);
    QTest::keyRelease(&game.window, Qt::Key_Up);
    QCOMPARE(game.random.overdrawn, 0);
}

void RestingTest::theButtonComesBackAfterATieWithoutInput() {
    RestingGame game;
    QVERIFY(game.open());
    QCOMPARE(game.ticksOverAWhile(), 0);
    game.random.script({kTie, kTie});
    game.window.startButton->click();
    QVERIFY(!game.window.startButton->isEnabled());
    QVERIFY(!game.turnRunning());
    QTRY_VERIFY_WITH_TIMEOUT(game.window.startButton->isEnabled(), kPatienceMs);
    QCOMPARE(game.ticksOverAWhile(), 0);
}

void RestingTest::aKeyHeldBeforeTheRoundEndsTheTurnAtItsFirstTick() {
    RestingGame game;
    QVERIFY(game.open());
    QTest::keyPress(&game.window, Qt::Key_Left);
    QCOMPARE(game.ticksOverAWhile(), 0);

    int turnTicks = 0;
    QObject::connect(game.window.fingerTurnTimer, &ControlTimer::timeout, &game.window,
                     [&turnTicks] { ++turnTicks; });
    game.random.script({kPlayerBigger, kPlayerSmaller, 0.0f});
    QTest::keyClick(&game.window, Qt::Key_Escape);
    QVERIFY(game.window.fingerTurnTimer->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!game.window.fingerTurnTimer->isEnabled(), kPatienceMs);
    QCOMPARE(turnTicks, 1);
    QCOMPARE(game.window.callLabel->caption(), QStringLiteral("ホイ!"));
    QVERIFY(!game.window.hands[HandLeft]->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(game.window.startButton->isEnabled(), kPatienceMs);
    QTest::keyRelease(&game.window, Qt::Key_Left);
}

QTEST_MAIN(RestingTest)
#include "tst_resting.moc"
