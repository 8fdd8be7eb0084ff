#include "GameFixture.h"
#include "input/HeldKeys.h"
#include "input/PointerSlides.h"
#include "input/VirtualKeys.h"

#include <QMenuBar>
#include <QPointingDevice>
#include <map>

// Fingers and the mouse, through the window system's own path (Qt Test's touch and mouse events
// on the window), into the real keyboard table and game, with the event loop's own ticks.

namespace {

// One finger of a touch screen, or the mouse with its left button.
enum Pointer { FirstFinger, SecondFinger, Mouse };

// A step of a round. Steps follow one another without the event loop running in between (Qt
// Test's mouse events alone let it run after each), so ticks come only where a step lets them.
struct Step {
    enum Kind {
        Down,  // the pointer goes down at a place of the board
        Slide, // and slides this far from where it went down
        Up,    // and is lifted where it is
        Start, // a round starts (a click of the start button, or Escape)
        Settle // every tick and lift asked for comes
    } kind;
    Pointer pointer = FirstFinger;
    QPoint at = {};
};

// Places on the board (the client area), in its own pixels.
constexpr QPoint kOpenBoard{380, 60};       // above the right hand's box: nothing there
constexpr QPoint kOtherOpenBoard{390, 300}; // below it
constexpr QPoint kStartButton{56, 408};

QPointingDevice* touchScreen() {
    static QPointingDevice* const screen =
        QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return screen;
}

// The real game on the application's keyboard table, with the program's slides on its board.
struct TouchGame : KeyboardGameFixture {
    PointerSlides slides{keys, window.centralWidget()};
    QWidget* const board = window.centralWidget();
    QTest::QTouchEventWidgetSequence touches = QTest::touchEvent(board, touchScreen(), false);
    std::map<Pointer, QPoint> down; // where each pointer down now is
    std::map<Pointer, QPoint> wentDown;

    void play(const Step& step) {
        switch (step.kind) {
        case Step::Down:
            wentDown[step.pointer] = step.at;
            move(step.pointer, step.at, Step::Down);
            break;
        case Step::Slide:
            move(step.pointer, wentDown[step.pointer] + step.at, Step::Slide);
            break;
        case Step::Up:
            move(step.pointer, down[step.pointer], Step::Up);
            break;
        case Step::Start:
            window.startButton->click();
            break;
        case Step::Settle:
            settle();
            break;
        }
    }

    // Lifts whatever is still down.
    void liftAll() {
        while (!down.empty())
            move(down.begin()->first, down.begin()->second, Step::Up);
    }

    // Runs the event loop until no tick is due; lifts on their way come with the ticks.
    bool settle() {
        return QTest::qWaitFor(
            [this] {
                QCoreApplication::sendPostedEvents();
                return !window.startButtonTimer->isTickDue() &&
                       !window.fingerTurnTimer->isTickDue();
            },
            kPatienceMs);
    }

private:
    void move(Pointer pointer, QPoint at, Step::Kind kind) {
        if (kind == Step::Up)
            down.erase(pointer);
        else
            down[pointer] = at;
        if (pointer == Mouse) {
            QWindow* handle = window.windowHandle();
            const QPoint inWindow = board->mapTo(&window, at);
            if (kind == Step::Down)
                QTest::mousePress(handle, Qt::LeftButton, {}, inWindow);
            else if (kind == Step::Slide)
                QTest::mouseMove(handle, inWindow);
            else
                QTest::mouseRelease(handle, Qt::LeftButton, {}, inWindow);
            return;
        }
        if (kind == Step::Down)
            touches.press(pointer, at);
        else if (kind == Step::Slide)
            touches.move(pointer, at);
        else
            touches.release(pointer, at);
        for (const auto& [other, _] : down)
            if (other != pointer && other != Mouse)
                touches.stationary(other);
        touches.commit(false);
    }
};

QSet<QString> hands(const QList<int>& arrows) {
    const std::map<int, QString> handFor{{kLeftArrowKey, QStringLiteral("hand left")},
                                         {kUpArrowKey, QStringLiteral("hand up")},
                                         {kRightArrowKey, QStringLiteral("hand right")},
                                         {kDownArrowKey, QStringLiteral("hand down")}};
    QSet<QString> shown;
    for (int arrow : arrows)
        shown.insert(handFor.at(arrow));
    return shown;
}

} // namespace

Q_DECLARE_METATYPE(QList<Step>)

class TouchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void slidesAreArrowKeysHeld_data();
    void slidesAreArrowKeysHeld();
    void aTapOnTheRulesOpensThemAndATapElsewhereClosesThem();
    void aSlideAcrossANumberBoxSelectsNothing();
};

void TouchTest::slidesAreArrowKeysHeld_data() {
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<int>("drawn");         // values taken: 0 no round, 2 a turn, 3 its key tick
    QTest::addColumn<QList<int>>("arrows"); // the player's, at the key tick

    using S = Step;
    const auto slid = [](Pointer pointer, QPoint by, bool startFirst = true) {
        QList<Step> steps;
        if (startFirst)
            steps << S{S::Start} << S{S::Settle};
        return steps << S{S::Down, pointer, kOpenBoard} << S{S::Slide, pointer, by} << S{S::Settle}
                     << S{S::Up, pointer};
    };
    const int right = kRightArrowKey, left = kLeftArrowKey, up = kUpArrowKey, down = kDownArrowKey;

    // The main axis decides, once it has gone past the threshold.
    QTest::newRow("a finger slid right") << slid(FirstFinger, {30, 0}) << 3 << QList{right};
    QTest::newRow("slid left more than down") << slid(FirstFinger, {-20, 15}) << 3 << QList{left};
    QTest::newRow("slid up more than across") << slid(FirstFinger, {8, -25}) << 3 << QList{up};
    QTest::newRow("slid down just past the threshold")
        << slid(FirstFinger, {-12, 13}) << 3 << QList{down};
    QTest::newRow("as far across as down") << slid(FirstFinger, {-20, 20}) << 3 << QList{left};
    QTest::newRow("up to the threshold and no further")
        << slid(FirstFinger, {12, -12}) << 2 << QList<int>{};
    QTest::newRow("put down, not slid")
        << QList<S>{{S::Start}, {S::Settle}, {S::Down, FirstFinger, kOpenBoard}, {S::Settle}} << 2
        << QList<int>{};
    // Down, slid and lifted before the event loop runs: the tick still sees it.
    QTest::newRow("a slide shorter than a tick") << QList<S>{{S::Start},
                                                             {S::Settle},
                                                             {S::Down, FirstFinger, kOpenBoard},
                                                             {S::Slide, FirstFinger, {0, 30}},
                                                             {S::Up, FirstFinger},
                                                             {S::Settle}}
                                                 << 3 << QList{down};
    QTest::newRow("two fingers two ways") << QList<S>{{S::Start},
                                                      {S::Settle},
                                                      {S::Down, FirstFinger, kOpenBoard},
                                                      {S::Down, SecondFinger, kOtherOpenBoard},
                                                      {S::Slide, FirstFinger, {30, 0}},
                                                      {S::Slide, SecondFinger, {0, 30}},
                                                      {S::Settle}}
                                          << 3 << QList{down, right};
    QTest::newRow("slid before the round starts") << QList<S>{{S::Down, FirstFinger, kOpenBoard},
                                                              {S::Slide, FirstFinger, {0, -30}},
                                                              {S::Settle},
                                                              {S::Start},
                                                              {S::Settle}}
                                                  << 3 << QList{up};
    QTest::newRow("lifted before the round starts") << QList<S>{{S::Down, FirstFinger, kOpenBoard},
                                                                {S::Slide, FirstFinger, {0, -30}},
                                                                {S::Up, FirstFinger},
                                                                {S::Settle},
                                                                {S::Start},
                                                                {S::Settle}}
                                                    << 2 << QList<int>{};
    QTest::newRow("lifted just before the round starts, the event loop not run between")
        << QList<S>{{S::Down, FirstFinger, kOpenBoard},
                    {S::Slide, FirstFinger, {0, -30}},
                    {S::Up, FirstFinger},
                    {S::Start},
                    {S::Settle}}
        << 2 << QList<int>{};

    // The mouse with its left button held does as a finger does.
    QTest::newRow("the mouse slid right") << slid(Mouse, {30, 0}) << 3 << QList{right};
    QTest::newRow("the mouse up to the threshold") << slid(Mouse, {0, 12}) << 2 << QList<int>{};
    QTest::newRow("the mouse slid before the round starts")
        << QList<S>{{S::Down, Mouse, kOpenBoard},
                    {S::Slide, Mouse, {-30, 0}},
                    {S::Start},
                    {S::Settle}}
        << 3 << QList{left};
    QTest::newRow("the mouse let go before the round starts")
        << QList<S>{{S::Down, Mouse, kOpenBoard},
                    {S::Slide, Mouse, {-30, 0}},
                    {S::Up, Mouse},
                    {S::Start},
                    {S::Settle}}
        << 2 << QList<int>{};
    QTest::newRow("a finger and the mouse two ways") << QList<S>{{S::Start},
                                                                 {S::Settle},
                                                                 {S::Down, Mouse, kOtherOpenBoard},
                                                                 {S::Down, FirstFinger, kOpenBoard},
                                                                 {S::Slide, FirstFinger, {0, -30}},
                                                                 {S::Slide, Mouse, {30, 0}},
                                                                 {S::Settle}}
                                                     << 3 << QList{right, up};

    // The start button takes taps as clicks, and lets go of slides.
    QTest::newRow("a tap on the start button")
        << QList<S>{{S::Down, FirstFinger, kStartButton}, {S::Up, FirstFinger}, {S::Settle}} << 2
        << QList<int>{};
    // Still on the button when lifted: a tap would have clicked it.
    QTest::newRow("a finger slid from the start button")
        << QList<S>{{S::Down, FirstFinger, kStartButton},
                    {S::Slide, FirstFinger, {20, 0}},
                    {S::Up, FirstFinger},
                    {S::Settle}}
        << 0 << QList<int>{};
    QTest::newRow("the mouse slid from the start button")
        << QList<S>{{S::Down, Mouse, kStartButton},
                    {S::Slide, Mouse, {-20, 0}},
                    {S::Up, Mouse},
                    {S::Settle}}
        << 0 << QList<int>{};
    QTest::newRow("the start button tapped while the turn waits")
        << QList<S>{{S::Start},
                    {S::Settle},
                    {S::Down, FirstFinger, kStartButton},
                    {S::Up, FirstFinger},
                    {S::Settle}}
        << 2 << QList<int>{};
    // Qt makes only the first finger down a mouse; the button takes the second's tap too.
    QTest::newRow("tapped with a second finger while the first holds a slide")
        << QList<S>{{S::Down, FirstFinger, kOpenBoard},
                    {S::Slide, FirstFinger, {0, 30}},
                    {S::Settle},
                    {S::Down, SecondFinger, kStartButton},
                    {S::Up, SecondFinger},
                    {S::Settle}}
        << 3 << QList{down};
}

void TouchTest::slidesAreArrowKeysHeld() {
    QFETCH(QList<Step>, steps);
    QFETCH(int, drawn);
    QFETCH(QList<int>, arrows);
    TouchGame game;
    game.random.script({kPlayerBigger, kPlayerSmaller, 0.0f}); // a finger turn, the face right
    QVERIFY(game.open());
    GameWindow& window = game.window;

    for (const Step& step : steps)
        game.play(step);
    QVERIFY2(game.settle(), "the ticks asked for never came");

    QCOMPARE(3 - static_cast<int>(game.random.remaining()), drawn);
    if (drawn == 0) {
        QVERIFY(window.startButton->isEnabled());
        QVERIFY(window.playerDigitBox->text().isEmpty());
    } else if (drawn == 2) {
        QVERIFY(window.fingerTurnTimer->isEnabled());
        QCOMPARE(window.callLabel->caption(), QStringLiteral("あっちむいて"));
        QCOMPARE(game.visiblePictures(), QSet<QString>{QStringLiteral("front face")});
    } else {
        QCOMPARE(window.callLabel->caption(), QStringLiteral("ホイ!"));
        QCOMPARE(game.visiblePictures(), hands(arrows) + QSet{QStringLiteral("face right")});
        QTRY_VERIFY_WITH_TIMEOUT(window.startButton->isEnabled(), kPatienceMs);
    }

    // Lifted, every slide lets its arrow go.
    game.liftAll();
    QVERIFY(game.settle());
    QVERIFY(!anyArrowKeyHeld(game.keys));
    QCOMPARE(game.random.overdrawn, 0);
}

void TouchTest::aTapOnTheRulesOpensThemAndATapElsewhereClosesThem() {
    TouchGame game;
    QVERIFY(game.open());
    GameWindow& window = game.window;
    QMenuBar* menuBar = window.menuBar();
    const QPoint title = menuBar->actionGeometry(window.rulesMenu->menuAction()).center();

    QTest::touchEvent(menuBar, touchScreen()).press(0, title);
    QTest::touchEvent(menuBar, touchScreen()).release(0, title);
    QTRY_VERIFY_WITH_TIMEOUT(window.rulesMenu->isVisible(), kPatienceMs);
    // A slide begun while the rules are open belongs to them: its tap closes them, and it holds
    // no arrow.

    QTest::touchEvent(game.board, touchScreen()).press(0, kOpenBoard);
    QTRY_VERIFY_WITH_TIMEOUT(!window.rulesMenu->isVisible(), kPatienceMs);
    QTest::touchEvent(game.board, touchScreen()).move(0, kOpenBoard + QPoint(30, 0));
    QVERIFY(game.settle());
    QVERIFY(!anyArrowKeyHeld(game.keys));
    QTest::touchEvent(game.board, touchScreen()).release(0, kOpenBoard + QPoint(30, 0));
    QVERIFY(window.startButton->isEnabled());
}

void TouchTest::aSlideAcrossANumberBoxSelectsNothing() {
    TouchGame game;
    game.random.script({kPlayerBigger, kPlayerSmaller, 0.0f});
    QVERIFY(game.open());
    GameWindow& window = game.window;
    window.startButton->click();
    QLineEdit* box = window.playerDigitBox;
    const QPoint from = box->geometry().center() - QPoint(10, 0);
    for (Pointer pointer : {FirstFinger, Mouse}) {
        game.play({Step::Down, pointer, from});
        game.play({Step::Slide, pointer, {20, 0}});
        game.play({Step::Up, pointer});
        QVERIFY(game.settle());
        QVERIFY2(!box->hasSelectedText(), pointer == Mouse ? "by the mouse" : "by a finger");
    }
    // The first slide across ended the turn.
    QCOMPARE(window.callLabel->caption(), QStringLiteral("ホイ!"));
}

QTEST_MAIN(TouchTest)
#include "tst_touch.moc"
