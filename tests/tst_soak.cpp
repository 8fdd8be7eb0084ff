#include "GameFixture.h"
#include "HeapInUse.h"
#include "RoundInvariants.h"
#include "game/ClockRandomSource.h"
#include "input/VirtualKeys.h"

#include <QtTest>
#include <random>

namespace {

// The production random source on a fixed seed deals the digits and directions; a second,
// separate sequence scripts what the player does. Both fixed, every run plays the same rounds.
constexpr std::uint64_t kGameSeed = 20060606;
constexpr std::uint32_t kPlayerSeed = 6;

constexpr int kRounds = 10000;
constexpr int kWarmUpRounds = 1000;

// The heap may differ by this much between the end of the warm-up and the end of the run.
// Leaking one block of 16 bytes a round would add 144 KB over the 9,000 rounds measured; what
// Qt fills once (font and glyph caches, the backing store) is full before the warm-up ends.
constexpr std::size_t kHeapGrowthAllowed = 32 * 1024;

// Ticks of a turn before an arrow key is down: a key that is down already ends the turn at its
// first tick; then a few ticks, and now and then a long wait.
constexpr int kWaitingTicks[] = {0, 0, 1, 2, 3, 5, 8, 13, 40};

// The three ways a player starts a round: the button's own click, the mouse, and Escape.
enum class StartBy { Call, MouseClick, EscapeKey };
constexpr StartBy kStarts[] = {StartBy::Call, StartBy::MouseClick, StartBy::EscapeKey};

// Virtual keys a player may have down that are no arrow: letters, a digit, space, Enter, Escape.
constexpr int kNotArrowKeys[] = {'A', 'Z', '0', 0x20, 0x0D, 0x1B};

class PlayerScript {
public:
    bool chance(int outOf) { return std::uniform_int_distribution<int>(1, outOf)(engine_) == 1; }

    template <typename Choices> auto pick(const Choices& choices) {
        const std::size_t last = std::size(choices) - 1;
        return choices[std::uniform_int_distribution<std::size_t>(0, last)(engine_)];
    }

    StartBy startBy() { return pick(kStarts); }

    // Which arrow keys go down together: any of the fifteen non-empty sets.
    std::vector<int> arrowKeys() {
        const unsigned set = std::uniform_int_distribution<unsigned>(1, 15)(engine_);
        std::vector<int> keys;
        for (std::size_t order = 0; order < kArrowKeysInReadingOrder.size(); ++order)
            if (set & (1u << order))
                keys.push_back(kArrowKeysInReadingOrder[order]);
        return keys;
    }

private:
    std::mt19937 engine_{kPlayerSeed};
};

void start(GameWindow& window, StartBy how) {
    switch (how) {
    case StartBy::Call:
        window.startButton->click();
        break;
    case StartBy::MouseClick:
        QTest::mouseClick(window.startButton, Qt::LeftButton);
        break;
    case StartBy::EscapeKey: {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &window, Qt::Key_Escape);
        break;
    }
    }
}

// Hands Qt the events the round left behind, as the event loop would once the round is over: the
// repaints, and the ticks the game asked for that are still due (the game's ticks are posted
// events too). The test ticks the timers itself within a round; a tick that comes again here
// changes nothing.
void deliverPostedEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct RoundsSeen {
    int finger = 0, face = 0, ties = 0;
};

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tenThousandRoundsKeepTheRulesAndTheHeap();

private:
    void playRound(GameWindow& window, ScriptedKeys& keys, PlayerScript& player, RoundsSeen& seen);

    bool arrowKeysDown_ = false; // left down from the round before
};

void SoakTest::tenThousandRoundsKeepTheRulesAndTheHeap() {
    BasicGameFixture<ScriptedKeys, ClockRandomSource> game;
    GameWindow& window = game.window;
    ScriptedKeys& keys = game.keys;
    RoundInvariants invariants(window, keys);
    QVERIFY(game.open());
    game.random.seed(kGameSeed); // opening the window seeded it from the clock

    PlayerScript player;
    RoundsSeen seen;
    std::size_t heapAfterWarmUp = 0;
    for (int round = 0; round < kRounds; ++round) {
        if (round == kWarmUpRounds) {
            deliverPostedEvents();
            heapAfterWarmUp = heapBytesInUse();
        }
        playRound(window, keys, player, seen);
        if (QTest::currentTestFailed() || !invariants.violations().isEmpty()) {
            qWarning("round %d of %d went wrong", round + 1, kRounds);
            break;
        }
        deliverPostedEvents();
    }
    QVERIFY2(invariants.violations().isEmpty(), qPrintable(invariants.violations().join('\n')));
    QVERIFY(!QTest::currentTestFailed());

    deliverPostedEvents();
    const std::size_t heapAtEnd = heapBytesInUse();
    qInfo("heap in use: %zu bytes after %d rounds, %zu after %d; %ld checks; %d finger turns, "
          "%d face turns, %d ties",
          heapAfterWarmUp, kWarmUpRounds, heapAtEnd, kRounds, invariants.checks(), seen.finger,
          seen.face, seen.ties);
    QVERIFY2(heapAtEnd <= heapAfterWarmUp + kHeapGrowthAllowed,
             qPrintable(QStringLiteral("the heap grew by %1 bytes over %2 rounds")
                            .arg(heapAtEnd - heapAfterWarmUp)
                            .arg(kRounds - kWarmUpRounds)));

    // The seeded source dealt every kind of round; otherwise the run proved less than it says.
    QVERIFY(seen.finger > 0 && seen.face > 0 && seen.ties > 0);
}

void SoakTest::playRound(GameWindow& window, ScriptedKeys& keys, PlayerScript& player,
                         RoundsSeen& seen) {
    QVERIFY2(window.startButton->isEnabled(), "the start button is not back for the next round");
    start(window, player.startBy());
    QVERIFY2(!window.startButton->isEnabled(), "the start did not take the button away");

    ControlTimer* turn = window.fingerTurnTimer->isEnabled() ? window.fingerTurnTimer
                         : window.faceTurnTimer->isEnabled() ? window.faceTurnTimer
                                                             : nullptr;
    if (!turn) {
        ++seen.ties;
        GameFixture::tick(window.startButtonTimer);
        return;
    }
    ++(turn == window.fingerTurnTimer ? seen.finger : seen.face);

    const int waitingTicks = arrowKeysDown_ ? 0 : player.pick(kWaitingTicks);
    if (!arrowKeysDown_ && player.chance(4)) {
        // Keys that are down but are no arrow, and an arrow that is toggled but up: a turn
        // waits through all of them.
        keys.hold(player.pick(kNotArrowKeys));
        keys.set(player.pick(kArrowKeysInReadingOrder), 0x0001);
    }
    const bool startAgainWhileWaiting = player.chance(8);
    for (int tick = 0; tick < waitingTicks; ++tick) {
        const bool t3First = player.chance(2);
        if (t3First)
            GameFixture::tick(window.startButtonTimer);
        GameFixture::tick(turn);
        if (!t3First)
            GameFixture::tick(window.startButtonTimer);
        if (startAgainWhileWaiting && tick == waitingTicks / 2)
            start(window, player.startBy()); // the button is disabled: nothing happens
    }
    QVERIFY2(turn->isEnabled(), "the turn ended while no arrow key was down");

    if (!arrowKeysDown_)
        for (int key : player.arrowKeys())
            keys.hold(key);
    if (player.chance(2))
        GameFixture::tick(window.startButtonTimer);
    GameFixture::tick(turn);
    QVERIFY2(!turn->isEnabled(), "an arrow key was down, yet the turn went on");

    // Most players let go before the next round; some keep a key down into it.
    arrowKeysDown_ = player.chance(8);
    const bool letGoBeforeButtonTimer = player.chance(2);
    if (!arrowKeysDown_ && letGoBeforeButtonTimer)
        keys.releaseAll();
    GameFixture::tick(window.startButtonTimer);
    if (!arrowKeysDown_ && !letGoBeforeButtonTimer)
        keys.releaseAll();
}

QTEST_MAIN(SoakTest)
#include "tst_soak.moc"
