#include "GameFixture.h"
#include "RoundInvariants.h"
#include "game/ClockRandomSource.h"
#include "input/VirtualKeys.h"

#include <QMenuBar>
#include <QMetaEnum>
#include <QtTest>
#include <algorithm>
#include <random>
#include <set>

namespace {

// Both fixed, so a failing stream replays: the same events in the same order. Where each timer
// tick falls between them is the real event loop's business and may differ from run to run.
constexpr std::uint64_t kGameSeed = 20060606;
constexpr std::uint32_t kStreamSeed = 6;
constexpr int kSteps = 6000;

QtMessageHandler passOnMessage = nullptr;

// An open menu asks the platform to raise it and to grab the keyboard, which the offscreen
// platform cannot do; it says so at every opening. Everything else goes on to Qt Test.
void dropOffscreenMenuWarnings(QtMsgType type, const QMessageLogContext& context,
                               const QString& message) {
    if (type == QtWarningMsg && (message == QLatin1String("This plugin does not support raise()") ||
                                 message == QLatin1String("This plugin does not support grabbing "
                                                          "the keyboard")))
        return;
    passOnMessage(type, context, message);
}

// Every key Qt has a name for, once each.
std::vector<Qt::Key> everyKey() {
    const QMetaEnum names = QMetaEnum::fromType<Qt::Key>();
    std::vector<Qt::Key> keys;
    for (int index = 0; index < names.keyCount(); ++index)
        keys.push_back(static_cast<Qt::Key>(names.value(index)));
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end()); // aliases share a value
    return keys;
}

constexpr Qt::KeyboardModifier kModifiers[] = {Qt::ShiftModifier,  Qt::ControlModifier,
                                               Qt::AltModifier,    Qt::MetaModifier,
                                               Qt::KeypadModifier, Qt::GroupSwitchModifier};
constexpr Qt::Key kArrowKeys[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};

// The text a key types, for the keys that type one. QTest's own key functions work it out but
// refuse the keys they do not know, and this stream sends every key there is.
QString textOf(Qt::Key key) {
    const bool printable = (key >= 0x20 && key < 0x7f) || (key >= 0xa0 && key <= 0xff);
    return printable ? QString(QChar(static_cast<char16_t>(key))) : QString();
}

void sendKey(QTest::KeyAction action, QWindow* window, Qt::Key key,
             Qt::KeyboardModifiers modifiers) {
    QTest::sendKeyEvent(action, window, key, textOf(key), modifiers);
}

QPoint centreInWindow(const QWidget* widget, const QRect& area) {
    return widget->mapTo(widget->window(), area.center());
}

// What the stream did, counted, so the test can tell that it reached every state it claims to.
struct StreamCounts {
    long clicksDuringTurns = 0, escapesDuringTurns = 0, rulesOpened = 0, rulesChosen = 0,
         timesLeft = 0, otherWindowFocused = 0, roundsStarted = 0, turnsEnded = 0;
};

// A player gone wild, and the world around the program: one random event after another.
class EventStream {
public:
    EventStream(GameWindow& window, QWidget& otherWindow, StreamCounts& counts)
        : window_(window), otherWindow_(otherWindow), counts_(counts), deck_(everyKey()) {
        std::shuffle(deck_.begin(), deck_.end(), engine_);
    }

    // One action, chosen by weight; returns its name for the checks that follow it.
    const char* step() {
        struct Action {
            int weight;
            void (EventStream::*run)();
            const char* name;
        };
        static constexpr Action kActions[] = {
            {30, &EventStream::pressAnyKey, "press any key"},
            {20, &EventStream::releaseAHeldKey, "release a held key"},
            {4, &EventStream::repeatAHeldKey, "auto-repeat a held key"},
            {10, &EventStream::pressAnArrowKey, "press an arrow key"},
            {6, &EventStream::escape, "Escape"},
            {6, &EventStream::clickTheStartButton, "click the start button"},
            {3, &EventStream::openTheRules, "open the rules"},
            {3, &EventStream::chooseARule, "choose a rule"},
            {2, &EventStream::focusTheOtherWindow, "focus the other window"},
            {2, &EventStream::leaveTheProgram, "leave the program"},
            {3, &EventStream::comeBack, "come back"},
            {16, &EventStream::wait, "wait"},
        };
        std::vector<int> weights;
        for (const Action& action : kActions)
            weights.push_back(action.weight);
        const Action& chosen = kActions[std::discrete_distribution<std::size_t>(
            weights.begin(), weights.end())(engine_)];
        (this->*chosen.run)();
        return chosen.name;
    }

    // Lets go of everything, closes the menu and brings the window back, as a calm player.
    void calmDown() {
        comeBack();
        if (window_.rulesMenu->isVisible())
            QTest::keyClick(keyWindow(), Qt::Key_Escape);
        while (!held_.empty())
            releaseHeldKey(held_.size() - 1);
    }

    QWindow* keyWindow() const {
        if (away_)
            return nullptr; // another program has the keyboard
        QWindow* focus = QGuiApplication::focusWindow();
        return focus ? focus : window_.windowHandle();
    }

    std::size_t deckSize() const { return deck_.size(); }
    std::size_t differentKeysPressed() const { return keysDelivered_.size(); }

private:
    struct HeldKey {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };

    bool chance(int outOf) { return std::uniform_int_distribution<int>(1, outOf)(engine_) == 1; }

    std::size_t below(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(engine_);
    }

    Qt::KeyboardModifiers someModifiers() {
        Qt::KeyboardModifiers modifiers;
        for (Qt::KeyboardModifier modifier : kModifiers)
            if (chance(6))
                modifiers |= modifier;
        return modifiers;
    }

    bool turnRunning() const {
        return window_.fingerTurnTimer->isEnabled() || window_.faceTurnTimer->isEnabled();
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        // While another program has the keyboard the press never reaches this one.
        if (QWindow* window = keyWindow()) {
            sendKey(QTest::Press, window, key, modifiers);
            held_.push_back({key, modifiers});
            keysDelivered_.insert(key);
        }
    }

    void releaseHeldKey(std::size_t index) {
        const HeldKey key = held_[index];
        held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(index));
        if (QWindow* window = keyWindow())
            sendKey(QTest::Release, window, key.key, key.modifiers);
    }

    // Deals every key once, in random order, before any comes round again. A key pressed in
    // another program is not dealt: this one never sees it.
    void pressAnyKey() {
        if (!keyWindow())
            return;
        if (next_ == deck_.size()) {
            std::shuffle(deck_.begin(), deck_.end(), engine_);
            next_ = 0;
        }
        press(deck_[next_++], someModifiers());
    }

    void releaseAHeldKey() {
        if (!held_.empty() && !chance(10)) {
            releaseHeldKey(below(held_.size()));
        } else if (QWindow* window = keyWindow()) {
            // A release with no press before it, as after a press made in another program.
            sendKey(QTest::Release, window, kArrowKeys[below(std::size(kArrowKeys))],
                    someModifiers());
        }
    }

    // A key held down repeats as release and press pairs that say so.
    void repeatAHeldKey() {
        QWindow* window = keyWindow();
        if (held_.empty() || !window)
            return;
        const HeldKey& key = held_[below(held_.size())];
        QTest::simulateEvent(window, false, key.key, key.modifiers, textOf(key.key), true);
        QTest::simulateEvent(window, true, key.key, key.modifiers, textOf(key.key), true);
    }

    // Arrow keys end turns; without them a round would almost never end.
    void pressAnArrowKey() {
        press(kArrowKeys[below(std::size(kArrowKeys))],
              chance(4) ? someModifiers() : Qt::NoModifier);
    }

    void escape() {
        if (turnRunning())
            ++counts_.escapesDuringTurns;
        if (QWindow* window = keyWindow())
            QTest::keyClick(window, Qt::Key_Escape);
    }

    void clickTheStartButton() {
        if (turnRunning())
            ++counts_.clicksDuringTurns;
        QTest::mouseClick(window_.windowHandle(), Qt::LeftButton, someModifiers(),
                          centreInWindow(window_.startButton, window_.startButton->rect()));
    }

    void openTheRules() {
        QMenuBar* bar = window_.menuBar();
        QTest::mouseClick(
            window_.windowHandle(), Qt::LeftButton, Qt::NoModifier,
            centreInWindow(bar, bar->actionGeometry(window_.rulesMenu->menuAction())));
    }

    void chooseARule() {
        if (!window_.rulesMenu->isVisible())
            openTheRules();
        const QList<QAction*> rules = window_.rulesMenu->actions();
        if (chance(2)) {
            QAction* rule = rules[static_cast<qsizetype>(below(rules.size()))];
            QTest::mouseClick(window_.rulesMenu->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              window_.rulesMenu->actionGeometry(rule).center());
        } else if (QWindow* window = keyWindow()) {
            for (std::size_t down = below(rules.size()) + 1; down > 0; --down)
                QTest::keyClick(window, Qt::Key_Down);
            QTest::keyClick(window, Qt::Key_Return);
        }
    }

    void focusTheOtherWindow() {
        ++counts_.otherWindowFocused;
        otherWindow_.show();
        otherWindow_.activateWindow();
    }

    // Another program's window takes the keyboard: a plain window with no widget in it, so
    // none of the program's widgets is active. The offscreen platform never reports the
    // program losing the keyboard, so the test reports it through the same signal, as a
    // desktop's platform would.
    void leaveTheProgram() {
        if (away_)
            return;
        ++counts_.timesLeft;
        away_ = true;
        anotherProgram_.show();
        anotherProgram_.requestActivate();
        Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
    }

    void comeBack() {
        if (away_) {
            away_ = false;
            Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
        }
        window_.activateWindow();
    }

    void wait() { QTest::qWait(static_cast<int>(below(4)) + 1); }

    GameWindow& window_;
    QWidget& otherWindow_;
    QWindow anotherProgram_;
    StreamCounts& counts_;
    std::mt19937 engine_{kStreamSeed};
    std::vector<Qt::Key> deck_;
    std::size_t next_ = 0;
    std::vector<HeldKey> held_; // pressed in this program and not yet released
    std::set<Qt::Key> keysDelivered_;
    bool away_ = false;
};

} // namespace

class AbuseTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void randomEventStreamKeepsTheRoundRules();
};

void AbuseTest::randomEventStreamKeepsTheRoundRules() {
    passOnMessage = qInstallMessageHandler(dropOffscreenMenuWarnings);
    const auto restoreMessages = qScopeGuard([] { qInstallMessageHandler(passOnMessage); });
    // Put together as main() does: the real keyboard table watches the whole application.
    BasicGameFixture<KeyboardTable, ClockRandomSource> game;
    GameWindow& window = game.window;
    const KeyboardTable& keys = game.keys;
    RoundInvariants invariants(window, keys);
    QWidget otherWindow;
    otherWindow.setWindowTitle(QStringLiteral("another window"));
    otherWindow.resize(200, 100);

    StreamCounts counts;
    connect(window.startButton, &QPushButton::clicked, this, [&counts] { ++counts.roundsStarted; });
    for (ControlTimer* turn : {window.fingerTurnTimer, window.faceTurnTimer})
        connect(turn, &ControlTimer::timeout, this, [&counts, turn] {
            if (!turn->isEnabled())
                ++counts.turnsEnded;
        });
    connect(window.rulesMenu, &QMenu::aboutToShow, this, [&counts] { ++counts.rulesOpened; });
    connect(window.rulesMenu, &QMenu::triggered, this, [&counts] { ++counts.rulesChosen; });

    QVERIFY(game.open());
    game.random.seed(kGameSeed); // opening the window seeded it from the clock

    EventStream stream(window, otherWindow, counts);
    for (int step = 1; step <= kSteps && invariants.violations().isEmpty(); ++step) {
        const char* action = stream.step();
        QCoreApplication::processEvents();
        invariants.check(action);
        if (!invariants.violations().isEmpty())
            qWarning("step %d of %d (%s) broke a rule", step, kSteps, action);
    }
    QVERIFY2(invariants.violations().isEmpty(), qPrintable(invariants.violations().join('\n')));

    // After all that the game still plays: a turn left waiting ends at an arrow key, and the
    // button comes back.
    stream.calmDown();
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget() == nullptr, kPatienceMs);
    if (window.fingerTurnTimer->isEnabled() || window.faceTurnTimer->isEnabled()) {
        QTest::keyPress(stream.keyWindow(), Qt::Key_Left);
        QTRY_VERIFY_WITH_TIMEOUT(!window.fingerTurnTimer->isEnabled() &&
                                     !window.faceTurnTimer->isEnabled(),
                                 kPatienceMs);
        QTest::keyRelease(stream.keyWindow(), Qt::Key_Left);
    }
    QTRY_VERIFY_WITH_TIMEOUT(window.startButton->isEnabled(), kPatienceMs);
    // Every arrow key the table saw go down it saw come up, or forgot when the program lost the
    // keyboard.
    for (int arrow : kArrowKeysInReadingOrder)
        QCOMPARE(keys.keyState(arrow), std::int16_t{0});
    QVERIFY2(invariants.violations().isEmpty(), qPrintable(invariants.violations().join('\n')));

    qInfo("%ld checks; %zu of the %zu keys pressed, %ld rounds started, %ld turns "
          "ended, %ld clicks and %ld Escapes during turns, rules opened %ld and chosen %ld times, "
          "the other window focused %ld times, the program left %ld times",
          invariants.checks(), stream.differentKeysPressed(), stream.deckSize(),
          counts.roundsStarted, counts.turnsEnded, counts.clicksDuringTurns,
          counts.escapesDuringTurns, counts.rulesOpened, counts.rulesChosen,
          counts.otherWindowFocused, counts.timesLeft);
    // The stream reached everything it is meant to: each key of the deck at least once, rounds
    // and turns, the button and Escape during turns, the menu, and the focus going away.
    QCOMPARE(stream.differentKeysPressed(), stream.deckSize());
    QVERIFY(counts.roundsStarted > 0 && counts.turnsEnded > 0);
    QVERIFY(counts.clicksDuringTurns > 0 && counts.escapesDuringTurns > 0);
    QVERIFY(counts.rulesOpened > 0 && counts.rulesChosen > 0);
    QVERIFY(counts.otherWindowFocused > 0 && counts.timesLeft > 0);
}

QTEST_MAIN(AbuseTest)
#include "tst_abuse.moc"
