#include "GameFixture.h"
#include "input/VirtualKeys.h"

#include <QAccessible>
#include <cmath>
#include <span>

namespace {

// Builds the expected side of a picture comparison. As a set it ignores order but must match
// exactly, so a picture left over from before fails a test just as a missing one does.
QSet<QString> names(std::initializer_list<const char*> list) {
    QSet<QString> set;
    for (const char* name : list)
        set.insert(QString::fromLatin1(name));
    return set;
}

} // namespace

class TurnsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keyTickShowsBothSides_data();
    void keyTickShowsBothSides();
    void keyAlreadyHeldEndsTheTurnAtItsFirstTick();
    void withoutAnArrowKeyTheTurnWaits();
    void tieKeepsTheLastRoleAndResetsTheBoard();
    void roundsFollowOneAnotherThroughTheKeyboard();
    void theRulesAreReadFromTheKeyboardWhileATurnWaits();
};

// The computer's values 0, 0.25, 0.5 and 0.75 are the lowest that give the directions 1 to 4, so a
// shifted boundary shows up in these rows. The same number means different things in the two
// turns: 1 is a face to the right in a finger turn but a hand to the left in a face turn.
void TurnsTest::keyTickShowsBothSides_data() {
    QTest::addColumn<bool>("finger");
    QTest::addColumn<float>("computerValue");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QSet<QString>>("visible");
    QTest::addColumn<QString>("faceSeen"); // the face on top in the face box

    // Finger turn: the computer turns a face (1..4 = right, left, down, up), the player points.
    QTest::newRow("finger, cpu 1, down") << true << 0.0f << QList<int>{kDownArrowKey}
                                         << names({"face right", "hand down"}) << "face right";
    QTest::newRow("finger, cpu 2, right") << true << 0.25f << QList<int>{kRightArrowKey}
                                          << names({"face left", "hand right"}) << "face left";
    QTest::newRow("finger, cpu 3, up") << true << 0.5f << QList<int>{kUpArrowKey}
                                       << names({"face down", "hand up"}) << "face down";
    QTest::newRow("finger, cpu 4, left") << true << 0.75f << QList<int>{kLeftArrowKey}
                                         << names({"face up", "hand left"}) << "face up";
    QTest::newRow("finger, value below one, two keys")
        << true << std::nextafter(1.0f, 0.0f) << QList<int>{kLeftArrowKey, kDownArrowKey}
        << names({"face up", "hand left", "hand down"}) << "face up";

    // Face turn: the computer points (1..4 = left, up, right, down), the player turns the face.
    QTest::newRow("face, cpu 1, down") << false << 0.0f << QList<int>{kDownArrowKey}
                                       << names({"hand left", "face down"}) << "face down";
    QTest::newRow("face, cpu 2, right") << false << 0.25f << QList<int>{kRightArrowKey}
                                        << names({"hand up", "face right"}) << "face right";
    QTest::newRow("face, cpu 3, up") << false << 0.5f << QList<int>{kUpArrowKey}
                                     << names({"hand right", "face up"}) << "face up";
    QTest::newRow("face, cpu 4, left") << false << 0.75f << QList<int>{kLeftArrowKey}
                                       << names({"hand down", "face left"}) << "face left";
    // Every held key shows its face; they share the box and the lowest index lies on top.
    QTest::newRow("face, three keys")
        << false << 0.5f << QList<int>{kUpArrowKey, kLeftArrowKey, kDownArrowKey}
        << names({"hand right", "face up", "face left", "face down"}) << "face left";
    QTest::newRow("face, all four keys")
        << false << 0.0f << QList<int>{kDownArrowKey, kRightArrowKey, kUpArrowKey, kLeftArrowKey}
        << names({"hand left", "face right", "face left", "face down", "face up"}) << "face right";
}

void TurnsTest::keyTickShowsBothSides() {
    QFETCH(bool, finger);
    QFETCH(float, computerValue);
    QFETCH(QList<int>, keys);
    QFETCH(QSet<QString>, visible);
    QFETCH(QString, faceSeen);
    GameFixture game;
    QVERIFY(game.open());
    GameWindow& window = game.window;
    ControlTimer* turn = finger ? window.fingerTurnTimer : window.faceTurnTimer;
    const QString role = finger ? QStringLiteral("指") : QStringLiteral("顔");
    // The player's digit is drawn first, so the bigger value stands first for a finger turn and
    // second for a face turn. The third value is the computer's direction.
    game.random.script({finger ? kPlayerBigger : kPlayerSmaller,
                        finger ? kPlayerSmaller : kPlayerBigger, computerValue});
    window.startButton->click();
    QVERIFY(turn->isEnabled());

    // Waiting: the role is shown, nothing else changes, nothing is drawn.
    for (int tick = 0; tick < 3; ++tick) {
        GameFixture::tick(turn);
        GameFixture::tick(window.startButtonTimer);
    }
    QCOMPARE(window.roleLabel->caption(), role);
    QCOMPARE(window.callLabel->caption(), QStringLiteral("あっちむいて"));
    QCOMPARE(game.visiblePictures(), names({"front face"}));
    QVERIFY(turn->isEnabled() && !window.startButton->isEnabled());
    // The direction is still in the script: waiting ticks must not draw it, or the computer's
    // choice would depend on how long the player waits.
    QCOMPARE(game.random.remaining(), std::size_t{1});

    // All keys go down before the single tick, since the first tick that finds one ends the turn
    // and later keys would not count.
    for (int key : keys)
        game.keys.hold(key);
    GameFixture::tick(turn);

    QVERIFY(!turn->isEnabled());
    QCOMPARE(window.callLabel->caption(), QStringLiteral("ホイ!"));
    QCOMPARE(window.roleLabel->caption(), role);
    QCOMPARE(game.visiblePictures(), visible);
    // The faces lie on one another in one box, so the set of visible pictures can't tell which is
    // on top. The front face is hidden by now, but its geometry still gives the middle of that
    // box.
    QCOMPARE(game.pictureSeenAt(window.faces[FaceFront]->geometry().center()), faceSeen);
    // A screen reader hears whose each picture is.
    const std::span<PictureBox* const> playerPictures =
        finger ? std::span<PictureBox* const>(window.hands) : window.faces;
    for (PictureBox* picture : window.findChildren<PictureBox*>()) {
        if (picture->isHidden())
            continue;
        const bool players = std::find(playerPictures.begin(), playerPictures.end(), picture) !=
                             playerPictures.end();
        QCOMPARE(QAccessible::queryAccessibleInterface(picture)->text(QAccessible::Description),
                 players ? QStringLiteral("あなた") : QStringLiteral("コンピューター"));
    }
    // The tick that ends the turn does not return the button; that takes a tick of the button's
    // own timer, below.
    QVERIFY(!window.startButton->isEnabled());

    // The turn is over: further ticks change nothing, and the button comes back.
    game.keys.releaseAll();
    GameFixture::tick(turn);
    GameFixture::tick(window.startButtonTimer);
    QVERIFY(window.startButton->isEnabled());
    QCOMPARE(game.visiblePictures(), visible);
    QCOMPARE(window.roleLabel->caption(), role);
    // Three draws were enough for the round, so the extra tick after its end drew no second
    // direction.
    QCOMPARE(game.random.overdrawn, 0);
}

void TurnsTest::keyAlreadyHeldEndsTheTurnAtItsFirstTick() {
    GameFixture game;
    QVERIFY(game.open());
    game.keys.hold(kRightArrowKey);
    game.random.script({kPlayerSmaller, kPlayerBigger, 0.6f});
    game.window.startButton->click();
    // The spy is attached after the click and before the tick, so a count of one shows that the
    // very first tick ended the turn.
    QSignalSpy ticks(game.window.faceTurnTimer, &ControlTimer::timeout);
    GameFixture::tick(game.window.faceTurnTimer);
    QCOMPARE(ticks.count(), 1);
    QVERIFY(!game.window.faceTurnTimer->isEnabled());
    QCOMPARE(game.window.callLabel->caption(), QStringLiteral("ホイ!"));
    // 0.6 lies between 0.5 and 0.75 and so gives direction 3, the hand to the right.
    QCOMPARE(game.visiblePictures(), names({"hand right", "face right"}));
    GameFixture::tick(game.window.startButtonTimer);
    QVERIFY(game.window.startButton->isEnabled());
}

void TurnsTest::withoutAnArrowKeyTheTurnWaits() {
    GameFixture game;
    QVERIFY(game.open());
    game.keys.hold('A');
    game.keys.hold(' ');
    game.keys.set(kLeftArrowKey, 0x0001); // toggled, not down
    // No direction is scripted: a tick that took one of these keys for an arrow would draw past
    // the end of the script.
    game.random.script({kPlayerBigger, kPlayerSmaller});
    game.window.startButton->click();
    for (int tick = 0; tick < 200; ++tick) {
        GameFixture::tick(game.window.fingerTurnTimer);
        GameFixture::tick(game.window.startButtonTimer);
    }
    // After the long wait both ways of starting again are tried, and neither may deal new digits
    // or end the turn.
    QTest::keyClick(game.window.playerDigitBox, Qt::Key_Escape);
    game.window.startButton->click();

    QVERIFY(game.window.fingerTurnTimer->isEnabled());
    QVERIFY(!game.window.startButton->isEnabled());
    QCOMPARE(game.window.callLabel->caption(), QStringLiteral("あっちむいて"));
    QCOMPARE(game.window.roleLabel->caption(), QStringLiteral("指"));
    QCOMPARE(game.visiblePictures(), names({"front face"}));
    QCOMPARE(game.random.overdrawn, 0);
}

void TurnsTest::tieKeepsTheLastRoleAndResetsTheBoard() {
    GameFixture game;
    QVERIFY(game.open());
    game.keys.hold(kUpArrowKey);
    // The first round is a finger turn in which 0.1 gives the computer direction 1; the last two
    // values are the digits of the tie.
    game.random.script({kPlayerBigger, kPlayerSmaller, 0.1f, 0.5f, 0.5f});
    game.window.startButton->click();
    GameFixture::tick(game.window.fingerTurnTimer);
    // Without this tick the button would still be disabled and the second click would start
    // nothing.
    GameFixture::tick(game.window.startButtonTimer);
    game.keys.releaseAll();

    game.window.startButton->click(); // 5 against 5
    GameFixture::tick(game.window.startButtonTimer);
    QVERIFY(game.window.startButton->isEnabled());
    // The tie clears the pictures and puts the opening call back, but the role stays from the
    // finger turn, as no turn has ticked since to change it.
    QCOMPARE(game.window.roleLabel->caption(), QStringLiteral("指"));
    QCOMPARE(game.window.callLabel->caption(), QStringLiteral("あっちむいて"));
    QCOMPARE(game.visiblePictures(), names({"front face"}));
}

void TurnsTest::roundsFollowOneAnotherThroughTheKeyboard() {
    // The real keyboard table and the event loop's own ticks, played by key events alone.
    KeyboardGameFixture game;
    game.random.script({kPlayerBigger, kPlayerSmaller, 0.3f, // finger turn, cpu 2
                        kPlayerSmaller, kPlayerBigger, 0.9f, // face turn, cpu 4
                        kTie, kTie,                          // tie
                        0.6f, 0.1f, 0.0f});                  // finger turn, cpu 1
    QVERIFY(game.open());
    GameWindow& window = game.window;

    struct Round {
        Qt::Key key;
        QString role;
        QSet<QString> visible;
    };
    const Round rounds[] = {{Qt::Key_Left, QStringLiteral("指"), names({"face left", "hand left"})},
                            {Qt::Key_Down, QStringLiteral("顔"), names({"hand down", "face down"})},
                            {Qt::Key_unknown, QStringLiteral("顔"), names({"front face"})},
                            {Qt::Key_Up, QStringLiteral("指"), names({"face right", "hand up"})}};
    for (const Round& round : rounds) {
        QTRY_VERIFY_WITH_TIMEOUT(window.startButton->isEnabled(), kPatienceMs);
        QTest::keyClick(window.playerDigitBox, Qt::Key_Escape);
        QVERIFY(!window.startButton->isEnabled());
        if (round.key != Qt::Key_unknown) {
            QTest::qWait(10); // the turn waits
            QVERIFY(window.fingerTurnTimer->isEnabled() || window.faceTurnTimer->isEnabled());
            QTest::keyPress(&window, round.key);
            QTRY_COMPARE_WITH_TIMEOUT(window.callLabel->caption(), QStringLiteral("ホイ!"),
                                      kPatienceMs);
            QTest::keyRelease(&window, round.key);
        }
        QTRY_VERIFY_WITH_TIMEOUT(window.startButton->isEnabled(), kPatienceMs);
        QCOMPARE(window.roleLabel->caption(), round.role);
        QCOMPARE(GameFixture::shownPictures(window), round.visible);
    }
    QCOMPARE(game.random.remaining(), std::size_t{0});
    QCOMPARE(game.random.overdrawn, 0);
}

// F10 opens the rules; the arrow keys move through them, and count as held for the game too.
void TurnsTest::theRulesAreReadFromTheKeyboardWhileATurnWaits() {
    KeyboardGameFixture game;
    game.random.script({kPlayerBigger, kPlayerSmaller, 0.0f});
    QVERIFY(game.open());
    GameWindow& window = game.window;
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    QVERIFY(window.fingerTurnTimer->isEnabled());

    QTest::keyClick(window.windowHandle(), Qt::Key_F10);
    QTRY_VERIFY_WITH_TIMEOUT(window.rulesMenu->isVisible(), kPatienceMs);
    QWindow* rules = window.rulesMenu->windowHandle();
    const QList<QAction*> lines = window.rulesMenu->actions();
    const auto highlighted = [&] { return lines.indexOf(window.rulesMenu->activeAction()); };
    const qsizetype before = highlighted();
    QTest::keyPress(rules, Qt::Key_Down);
    QCOMPARE(highlighted(), before + 1);
    QTRY_COMPARE_WITH_TIMEOUT(window.callLabel->caption(), QStringLiteral("ホイ!"), kPatienceMs);
    QTest::keyRelease(rules, Qt::Key_Down);
    QTest::keyClick(rules, Qt::Key_Down);
    QCOMPARE(highlighted(), before + 2);

    QTest::keyClick(rules, Qt::Key_Return); // choosing a line closes the menu
    QTRY_VERIFY_WITH_TIMEOUT(!window.rulesMenu->isVisible(), kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(window.startButton->isEnabled(), kPatienceMs);
    QCOMPARE(GameFixture::shownPictures(window), names({"face right", "hand down"}));
    QCOMPARE(game.random.overdrawn, 0);
}

QTEST_MAIN(TurnsTest)
#include "tst_turns.moc"
