#include "GameFixture.h"
#include "input/KeyboardTable.h"
#include "input/VirtualKeys.h"

#include <cmath>

namespace {

// Random values that start each kind of turn: the player's digit first.
constexpr float kPlayerBigger = 0.95f, kPlayerSmaller = 0.0f;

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
    void tieKeepsTheLastRoleAndLeftoverPictures();
    void roundsFollowOneAnotherThroughTheKeyboard();
};

void TurnsTest::keyTickShowsBothSides_data() {
    QTest::addColumn<bool>("finger");
    QTest::addColumn<float>("computerValue");
    QTest::addColumn<float>("cpuDir");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QSet<QString>>("visible");
    QTest::addColumn<QString>("faceSeen"); // the face on top in the face box

    // Finger turn: the computer turns a face (1..4 = right, left, down, up), the player points.
    QTest::newRow("finger, cpu 1, down")
        << true << 0.0f << 1.0f << QList<int>{VK_DOWN} << names({"I1(0)", "I2(3)"}) << "I1(0)";
    QTest::newRow("finger, cpu 2, right")
        << true << 0.25f << 2.0f << QList<int>{VK_RIGHT} << names({"I1(1)", "I2(2)"}) << "I1(1)";
    QTest::newRow("finger, cpu 3, up")
        << true << 0.5f << 3.0f << QList<int>{VK_UP} << names({"I1(2)", "I2(1)"}) << "I1(2)";
    QTest::newRow("finger, cpu 4, left")
        << true << 0.75f << 4.0f << QList<int>{VK_LEFT} << names({"I1(3)", "I2(0)"}) << "I1(3)";
    QTest::newRow("finger, value below one, two keys")
        << true << std::nextafter(1.0f, 0.0f) << 4.0f << QList<int>{VK_LEFT, VK_DOWN}
        << names({"I1(3)", "I2(0)", "I2(3)"}) << "I1(3)";

    // Face turn: the computer points (1..4 = left, up, right, down), the player turns the face.
    QTest::newRow("face, cpu 1, down")
        << false << 0.0f << 1.0f << QList<int>{VK_DOWN} << names({"I2(0)", "I1(2)"}) << "I1(2)";
    QTest::newRow("face, cpu 2, right")
        << false << 0.25f << 2.0f << QList<int>{VK_RIGHT} << names({"I2(1)", "I1(0)"}) << "I1(0)";
    QTest::newRow("face, cpu 3, up")
        << false << 0.5f << 3.0f << QList<int>{VK_UP} << names({"I2(2)", "I1(3)"}) << "I1(3)";
    QTest::newRow("face, cpu 4, left")
        << false << 0.75f << 4.0f << QList<int>{VK_LEFT} << names({"I2(3)", "I1(1)"}) << "I1(1)";
    // Every held key shows its face; they share the box and the lowest index lies on top.
    QTest::newRow("face, three keys")
        << false << 0.5f << 3.0f << QList<int>{VK_UP, VK_LEFT, VK_DOWN}
        << names({"I2(2)", "I1(3)", "I1(1)", "I1(2)"}) << "I1(1)";
    QTest::newRow("face, all four keys")
        << false << 0.0f << 1.0f << QList<int>{VK_DOWN, VK_RIGHT, VK_UP, VK_LEFT}
        << names({"I2(0)", "I1(0)", "I1(1)", "I1(2)", "I1(3)"}) << "I1(0)";
}

void TurnsTest::keyTickShowsBothSides() {
    QFETCH(bool, finger);
    QFETCH(float, computerValue);
    QFETCH(float, cpuDir);
    QFETCH(QList<int>, keys);
    QFETCH(QSet<QString>, visible);
    QFETCH(QString, faceSeen);
    GameFixture game;
    QVERIFY(game.open());
    Form1& form = game.form;
    Timer* turn = finger ? form.T1 : form.T2;
    const QString role = finger ? QStringLiteral("指") : QStringLiteral("顔");
    game.random.script({finger ? kPlayerBigger : kPlayerSmaller,
                        finger ? kPlayerSmaller : kPlayerBigger, computerValue});
    form.C1->click();
    QVERIFY(turn->isEnabled());

    // Waiting: the role is shown, nothing else changes, nothing is drawn.
    for (int tick = 0; tick < 3; ++tick) {
        GameFixture::tick(turn);
        GameFixture::tick(form.T3);
    }
    QCOMPARE(form.L2->caption(), role);
    QCOMPARE(form.L1->caption(), QStringLiteral("あっちむいて"));
    QCOMPARE(game.visiblePictures(), names({"I1(4)"}));
    QVERIFY(turn->isEnabled() && !form.C1->isEnabled());
    QCOMPARE(game.random.remaining(), std::size_t{1});

    for (int key : keys)
        game.keys.hold(key);
    GameFixture::tick(turn);

    QVERIFY(!turn->isEnabled());
    QCOMPARE(form.CpuDir, std::optional<float>(cpuDir));
    QCOMPARE(form.L1->caption(), QStringLiteral("ホイ!"));
    QCOMPARE(form.L2->caption(), role);
    QCOMPARE(game.visiblePictures(), visible);
    const QPoint faceBoxCentre = form.I1[4]->geometry().center();
    QCOMPARE(form.centralWidget()->childAt(faceBoxCentre)->objectName(), faceSeen);
    QVERIFY(!form.C1->isEnabled());

    // The turn is over: further ticks change nothing, and T3 gives the button back.
    game.keys.releaseAll();
    GameFixture::tick(turn);
    GameFixture::tick(form.T3);
    QVERIFY(form.C1->isEnabled());
    QCOMPARE(game.visiblePictures(), visible);
    QCOMPARE(form.L2->caption(), role);
    QCOMPARE(game.random.overdrawn, 0);
}

void TurnsTest::keyAlreadyHeldEndsTheTurnAtItsFirstTick() {
    GameFixture game;
    QVERIFY(game.open());
    game.keys.hold(VK_RIGHT);
    game.random.script({kPlayerSmaller, kPlayerBigger, 0.6f});
    game.form.C1->click();
    QSignalSpy ticks(game.form.T2, &QTimer::timeout);
    GameFixture::tick(game.form.T2);
    QCOMPARE(ticks.count(), 1);
    QVERIFY(!game.form.T2->isEnabled());
    QCOMPARE(game.form.L1->caption(), QStringLiteral("ホイ!"));
    QCOMPARE(game.visiblePictures(), names({"I2(2)", "I1(0)"}));
    GameFixture::tick(game.form.T3);
    QVERIFY(game.form.C1->isEnabled());
}

void TurnsTest::withoutAnArrowKeyTheTurnWaits() {
    GameFixture game;
    QVERIFY(game.open());
    game.keys.hold(0x41);           // the letter A
    game.keys.hold(0x20);           // space
    game.keys.set(VK_LEFT, 0x0001); // toggled, not down
    game.random.script({kPlayerBigger, kPlayerSmaller});
    game.form.C1->click();
    for (int tick = 0; tick < 200; ++tick) {
        GameFixture::tick(game.form.T1);
        GameFixture::tick(game.form.T3);
    }
    QTest::keyClick(game.form.Text1, Qt::Key_Escape);
    game.form.C1->click();

    QVERIFY(game.form.T1->isEnabled());
    QVERIFY(!game.form.C1->isEnabled());
    QCOMPARE(game.form.L1->caption(), QStringLiteral("あっちむいて"));
    QCOMPARE(game.form.L2->caption(), QStringLiteral("指"));
    QCOMPARE(game.visiblePictures(), names({"I1(4)"}));
    QVERIFY(!game.form.CpuDir.has_value());
    QCOMPARE(game.random.overdrawn, 0);
}

void TurnsTest::tieKeepsTheLastRoleAndLeftoverPictures() {
    GameFixture game;
    QVERIFY(game.open());
    game.keys.hold(VK_UP);
    game.random.script({kPlayerBigger, kPlayerSmaller, 0.1f, 0.5f, 0.5f});
    game.form.C1->click();
    GameFixture::tick(game.form.T1);
    GameFixture::tick(game.form.T3);
    game.keys.releaseAll();

    game.form.C1->click(); // 5 against 5
    GameFixture::tick(game.form.T3);
    QVERIFY(game.form.C1->isEnabled());
    QCOMPARE(game.form.L2->caption(), QStringLiteral("指"));
    QCOMPARE(game.form.L1->caption(), QStringLiteral("あっちむいて"));
    QCOMPARE(game.visiblePictures(), names({"I1(4)"}));
}

void TurnsTest::roundsFollowOneAnotherThroughTheKeyboard() {
    // The real keyboard table and the real timers, played by key events alone.
    KeyboardTable table;
    table.install();
    ScriptedRandom random{kPlayerBigger,  kPlayerSmaller, 0.3f,  // finger turn, cpu 2
                          kPlayerSmaller, kPlayerBigger,  0.9f,  // face turn, cpu 4
                          0.55f,          0.55f,                 // tie
                          0.6f,           0.1f,           0.0f}; // finger turn, cpu 1
    Form1 form;
    Game game(form, random, table);
    form.open();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));

    struct Round {
        Qt::Key key;
        QString role;
        QSet<QString> visible;
    };
    const Round rounds[] = {{Qt::Key_Left, QStringLiteral("指"), names({"I1(1)", "I2(0)"})},
                            {Qt::Key_Down, QStringLiteral("顔"), names({"I2(3)", "I1(2)"})},
                            {Qt::Key_unknown, QStringLiteral("顔"), names({"I1(4)"})},
                            {Qt::Key_Up, QStringLiteral("指"), names({"I1(0)", "I2(1)"})}};
    for (const Round& round : rounds) {
        QTRY_VERIFY(form.C1->isEnabled());
        QTest::keyClick(form.Text1, Qt::Key_Escape);
        QVERIFY(!form.C1->isEnabled());
        if (round.key != Qt::Key_unknown) {
            QTest::qWait(10); // a few waiting ticks
            QVERIFY(form.T1->isEnabled() || form.T2->isEnabled());
            QTest::keyPress(&form, round.key);
            QTRY_COMPARE(form.L1->caption(), QStringLiteral("ホイ!"));
            QTest::keyRelease(&form, round.key);
        }
        QTRY_VERIFY(form.C1->isEnabled());
        QCOMPARE(form.L2->caption(), round.role);
        QSet<QString> shown;
        for (const auto* picture : form.findChildren<PictureBox*>())
            if (!picture->isHidden())
                shown.insert(picture->objectName());
        QCOMPARE(shown, round.visible);
    }
    QCOMPARE(random.remaining(), std::size_t{0});
    QCOMPARE(random.overdrawn, 0);
}

QTEST_MAIN(TurnsTest)
#include "tst_turns.moc"
