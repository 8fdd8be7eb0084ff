#include "GameFixture.h"
#include "ScreenReaderEvents.h"
#include "input/VirtualKeys.h"

namespace {

// What the window announced to a screen reader among the events it told it.
QStringList announced(const QStringList& told) {
    QStringList spoken;
    for (const QString& event : told) {
        if (ScreenReaderEvents::isAnnouncement(event))
            spoken.append(event.sliced(ScreenReaderEvents::announcement({}).size()));
    }
    return spoken;
}

} // namespace

// What a player who cannot see the board hears of a round: what a sighted player sees change,
// once, and nothing on the ticks that change nothing.
class AnnouncementsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aRoundIsHeardOnceAtItsStartAndOnceAtItsEnd_data();
    void aRoundIsHeardOnceAtItsStartAndOnceAtItsEnd();
};

void AnnouncementsTest::aRoundIsHeardOnceAtItsStartAndOnceAtItsEnd_data() {
    QTest::addColumn<QList<float>>("values"); // the player's digit, the computer's, its way
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("heard");
    QTest::newRow("finger turn")
        << QList<float>{kPlayerBigger, kPlayerSmaller, 0.0f} << QList<int>{kDownArrowKey}
        << QStringList{"あなたの数字 9、コンピューターの数字 0、あなたの役 指、あっちむいて",
                       "ホイ!、コンピューター 顔：右向き、あなた 手：下を指す"};
    QTest::newRow("face turn")
        << QList<float>{kPlayerSmaller, kPlayerBigger, 0.75f} << QList<int>{kLeftArrowKey}
        << QStringList{"あなたの数字 0、コンピューターの数字 9、あなたの役 顔、あっちむいて",
                       "ホイ!、コンピューター 手：下を指す、あなた 顔：左向き"};
    // Every hand stands in a place of its own, and every one is heard.
    QTest::newRow("finger turn, two keys")
        << QList<float>{kPlayerBigger, kPlayerSmaller, 0.5f}
        << QList<int>{kUpArrowKey, kLeftArrowKey}
        << QStringList{
               "あなたの数字 9、コンピューターの数字 0、あなたの役 指、あっちむいて",
               "ホイ!、コンピューター 顔：下向き、あなた 手：上を指す、あなた 手：左を指す"};
    // The faces share one box: only the one on top is seen, and only it is heard.
    QTest::newRow("face turn, three keys")
        << QList<float>{kPlayerSmaller, kPlayerBigger, 0.25f}
        << QList<int>{kUpArrowKey, kLeftArrowKey, kDownArrowKey}
        << QStringList{"あなたの数字 0、コンピューターの数字 9、あなたの役 顔、あっちむいて",
                       "ホイ!、コンピューター 手：上を指す、あなた 顔：左向き"};
    QTest::newRow("tie") << QList<float>{kTie, kTie} << QList<int>{}
                         << QStringList{"あなたの数字 5、コンピューターの数字 5、引き分け"};
}

void AnnouncementsTest::aRoundIsHeardOnceAtItsStartAndOnceAtItsEnd() {
    QFETCH(QList<float>, values);
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, heard);
    GameFixture game;
    QVERIFY(game.open());
    GameWindow& window = game.window;
    ScreenReaderEvents told;
    for (float value : values)
        game.random.script({value});

    const auto aFewTicksOfEveryTimer = [&window] {
        for (int tick = 0; tick < 5; ++tick) {
            for (ControlTimer* timer :
                 {window.fingerTurnTimer, window.faceTurnTimer, window.startButtonTimer})
                GameFixture::tick(timer);
        }
    };
    window.startButton->click();
    aFewTicksOfEveryTimer(); // the turn waits
    for (int key : keys)
        game.keys.hold(key);
    aFewTicksOfEveryTimer(); // the turn ends, and the button comes back
    QVERIFY(window.startButton->isEnabled());
    QCOMPARE(announced(told.take()), heard);
}

QTEST_MAIN(AnnouncementsTest)
#include "tst_announcements.moc"
