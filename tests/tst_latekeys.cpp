#include "GameFixture.h"
#include "input/KeyboardApplication.h"

#include <QPointer>
#include <memory>
#include <utility>
#include <vector>

// Keys that reach the controls late, as they do with a screen reader listening: Qt's
// accessibility bridge on Linux takes each key from the window system, asks the screen reader
// whether it wants it, and hands it on (as an event of the program's own) only when the answer
// or a timeout comes. A shortcut acts the moment its key comes: Escape starts a round while the
// keys before it are still held back.

namespace {

// The bridge, as far as keys go: an application-wide filter that holds back every key the
// window system delivers, until the test hands the keys on or the screen reader takes them.
class KeyHoldingBridge : public QObject {
public:
    KeyHoldingBridge() { qApp->installEventFilter(this); }

    void handOn() {
        for (auto& [target, copy] : std::exchange(held_, {}))
            if (target)
                QCoreApplication::postEvent(target, copy.release());
    }
    void takeForTheScreenReader() { held_.clear(); }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (!event->spontaneous() ||
            (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        held_.emplace_back(
            target, std::make_unique<QKeyEvent>(key->type(), key->key(), key->modifiers(),
                                                key->nativeScanCode(), key->nativeVirtualKey(),
                                                key->nativeModifiers(), key->text(),
                                                key->isAutoRepeat(), key->count()));
        return true;
    }

private:
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QKeyEvent>>> held_;
};

// Delivers what a step set going before the next step comes, as the event loop would: the keys
// handed on, and the ticks that those and the step asked for, each of which may ask for more.
// False when ticks keep asking for ticks, as in a game that never rests.
bool deliverWhatIsDue(const GameWindow& window) {
    const auto ticksDue = [&window] {
        return window.startButtonTimer->isTickDue() || window.fingerTurnTimer->isTickDue() ||
               window.faceTurnTimer->isTickDue();
    };
    for (int pass = 0; pass < 100; ++pass) {
        QCoreApplication::sendPostedEvents();
        if (!ticksDue())
            return true;
    }
    return false;
}

KeyboardTable& applicationKeyboard() {
    return static_cast<KeyboardApplication*>(QCoreApplication::instance())->keyboard();
}

// The real window and game on the application's own keyboard state, as in the program.
struct LateKeysGame {
    struct Style {
        Style() { installGameStyle(); }
    } style;
    ScriptedRandom random;
    GameWindow window;
    Game logic{window, random, applicationKeyboard()};
};

// What the player does, and what the bridge does with the keys held back.
enum class Step { PressLeft, ReleaseLeft, Escape, HandOn, ScreenReaderTakes, LoseKeyboard };

} // namespace

Q_DECLARE_METATYPE(QList<Step>)

class LateKeysTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aTurnSeesTheArrowsHeldWhenItStarts_data();
    void aTurnSeesTheArrowsHeldWhenItStarts();
};

void LateKeysTest::aTurnSeesTheArrowsHeldWhenItStarts_data() {
    QTest::addColumn<bool>("bridgeFirst"); // the bridge's filter sees keys before the table's
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<bool>("turnEnds"); // with the player's hand pointing left

    using S = Step;
    struct Row {
        const char* name;
        QList<Step> steps;
        bool turnEnds;
    };
    const Row rows[] = {
        // The turn before ended with Left; the player let go, then pressed Escape at once.
        {"a release held back past Escape",
         {S::PressLeft, S::HandOn, S::ReleaseLeft, S::Escape, S::HandOn},
         false},
        {"a whole tap held back past Escape",
         {S::PressLeft, S::ReleaseLeft, S::Escape, S::HandOn},
         false},
        {"pressed again after the late release",
         {S::PressLeft, S::HandOn, S::ReleaseLeft, S::Escape, S::PressLeft, S::HandOn},
         true},
        // An arrow held when the round starts ends the turn once it reaches the controls.
        {"held when the round starts, handed on before",
         {S::PressLeft, S::HandOn, S::Escape},
         true},
        {"held when the round starts, handed on after", {S::PressLeft, S::Escape, S::HandOn}, true},
        {"taken by the screen reader",
         {S::Escape, S::PressLeft, S::ScreenReaderTakes, S::ReleaseLeft, S::HandOn},
         false},
        {"held back while the keyboard went to another window",
         {S::PressLeft, S::LoseKeyboard, S::Escape, S::HandOn},
         false},
    };
    for (bool bridgeFirst : {true, false})
        for (const Row& row : rows)
            QTest::addRow("%s, %s", row.name,
                          bridgeFirst ? "the bridge's filter first" : "the table's filter first")
                << bridgeFirst << row.steps << row.turnEnds;
}

void LateKeysTest::aTurnSeesTheArrowsHeldWhenItStarts() {
    QFETCH(bool, bridgeFirst);
    QFETCH(QList<Step>, steps);
    QFETCH(bool, turnEnds);
    applicationKeyboard().releaseAll(); // whatever the last row left held
    LateKeysGame game;
    game.random.script({kPlayerBigger, kPlayerSmaller, 0.0f}); // a finger turn
    GameWindow& window = game.window;
    window.open();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window, kPatienceMs));
    KeyHoldingBridge bridge;
    if (!bridgeFirst)
        qApp->installEventFilter(&applicationKeyboard()); // the last installed sees events first
    QWindow* keyboard = window.windowHandle();

    for (Step step : steps) {
        switch (step) {
        case Step::PressLeft:
            QTest::keyPress(keyboard, Qt::Key_Left);
            break;
        case Step::ReleaseLeft:
            QTest::keyRelease(keyboard, Qt::Key_Left);
            break;
        case Step::Escape:
            QTest::keyClick(keyboard, Qt::Key_Escape);
            QVERIFY(game.random.remaining() < 3); // the round started at once
            break;
        case Step::HandOn:
            bridge.handOn();
            break;
        case Step::ScreenReaderTakes:
            bridge.takeForTheScreenReader();
            break;
        case Step::LoseKeyboard:
            Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
            break;
        }
        QVERIFY2(deliverWhatIsDue(window), "ticks still asked for after a hundred passes");
    }

    if (turnEnds) {
        QTRY_COMPARE_WITH_TIMEOUT(window.callLabel->caption(), QStringLiteral("ホイ!"),
                                  kPatienceMs);
        QCOMPARE(GameFixture::shownPictures(window),
                 (QSet<QString>{QStringLiteral("face right"), QStringLiteral("hand left")}));
    } else {
        QVERIFY(window.fingerTurnTimer->isEnabled());
        QCOMPARE(window.callLabel->caption(), QStringLiteral("あっちむいて"));
        QCOMPARE(GameFixture::shownPictures(window), QSet<QString>{QStringLiteral("front face")});
    }
    QCOMPARE(game.random.overdrawn, 0);
}

// The program's own application, which hears every key from the window system first.
int main(int argc, char* argv[]) {
    KeyboardApplication app(argc, argv);
    LateKeysTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_latekeys.moc"
