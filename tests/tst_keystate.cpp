#include "Patience.h"
#include "ScriptedKeys.h"
#include "input/HeldKeys.h"
#include "input/KeyboardTable.h"
#include "input/VirtualKeys.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

Q_DECLARE_METATYPE(std::int16_t)

class KeyStateTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onlyBit0x80MeansHeld_data();
    void onlyBit0x80MeansHeld();
    void anyArrowKeyMeansOneOfTheFour_data();
    void anyArrowKeyMeansOneOfTheFour();
    void tableFollowsTheKeyEventsThatReachTheProgram_data();
    void tableFollowsTheKeyEventsThatReachTheProgram();
    void arrowKeysDoNotMoveTheFocus();
    void anOpenMenuStillTakesTheArrowKeys();
};

void KeyStateTest::onlyBit0x80MeansHeld_data() {
    QTest::addColumn<std::int16_t>("state");
    QTest::addColumn<bool>("held");
    QTest::newRow("down, every high bit set") << std::int16_t(0xFF80) << true;
    QTest::newRow("down and toggled") << std::int16_t(0xFF81) << true;
    QTest::newRow("bit 0x80 alone") << std::int16_t(0x0080) << true;
    QTest::newRow("up") << std::int16_t(0) << false;
    QTest::newRow("up, toggled") << std::int16_t(0x0001) << false;
    QTest::newRow("sign bit without 0x80") << std::int16_t(0x8000) << false;
    QTest::newRow("every bit but 0x80") << std::int16_t(0xFF7F) << false;
}

void KeyStateTest::onlyBit0x80MeansHeld() {
    QFETCH(std::int16_t, state);
    QFETCH(bool, held);
    ScriptedKeys keys;
    keys.set(kUpArrowKey, state);
    QCOMPARE(isKeyHeld(keys, kUpArrowKey), held);
    QCOMPARE(anyArrowKeyHeld(keys), held);
}

void KeyStateTest::anyArrowKeyMeansOneOfTheFour_data() {
    QTest::addColumn<QList<int>>("down");
    QTest::addColumn<bool>("any");
    QTest::newRow("none") << QList<int>{} << false;
    QTest::newRow("down arrow, read first") << QList<int>{kDownArrowKey} << true;
    QTest::newRow("left arrow, read last") << QList<int>{kLeftArrowKey} << true;
    QTest::newRow("all four") << QList<int>{kDownArrowKey, kRightArrowKey, kUpArrowKey,
                                            kLeftArrowKey}
                              << true;
    QTest::newRow("letter A and space") << QList<int>{'A', ' '} << false;
}

void KeyStateTest::anyArrowKeyMeansOneOfTheFour() {
    QFETCH(QList<int>, down);
    QFETCH(bool, any);
    ScriptedKeys keys;
    for (int key : down)
        keys.hold(key);
    QCOMPARE(anyArrowKeyHeld(keys), any);
}

namespace {

// One step of keyboard input as it reaches the program. A scan code names the physical key;
// without one the event is one the program made up, as a test tool's. A held key repeats as
// pairs of a release and a press, both marked as auto-repeats.
struct KeyStep {
    enum Kind { Press, Release, RepeatRelease, RepeatPress, LoseKeyboard } kind;
    int key = 0;
    quint32 scanCode = 0;
};

// Scan codes of two physical keys under X: keypad 4 and the arrow key Left.
constexpr quint32 kKeypad4 = 83, kLeftArrow = 113;

} // namespace

Q_DECLARE_METATYPE(QList<KeyStep>)

void KeyStateTest::tableFollowsTheKeyEventsThatReachTheProgram_data() {
    QTest::addColumn<QList<KeyStep>>("steps");
    QTest::addColumn<bool>("leftHeld");
    QTest::addColumn<bool>("upHeld");
    QTest::addColumn<int>("changes"); // how often the table says its answers may now differ
    using S = KeyStep;
    QTest::newRow("nothing") << QList<S>{} << false << false << 0;
    QTest::newRow("press") << QList<S>{{S::Press, Qt::Key_Left}} << true << false << 1;
    QTest::newRow("press, release")
        << QList<S>{{S::Press, Qt::Key_Left}, {S::Release, Qt::Key_Left}} << false << false << 2;
    // A held key stays down through its repeats, also between a repeat's release and its
    // press, and a repeat wakes nobody: nothing has changed.
    QTest::newRow("held through auto-repeat")
        << QList<S>{{S::Press, Qt::Key_Left, kLeftArrow},
                    {S::RepeatRelease, Qt::Key_Left, kLeftArrow},
                    {S::RepeatPress, Qt::Key_Left, kLeftArrow},
                    {S::RepeatRelease, Qt::Key_Left, kLeftArrow},
                    {S::RepeatPress, Qt::Key_Left, kLeftArrow}}
        << true << false << 1;
    QTest::newRow("held at an auto-repeat's release")
        << QList<S>{{S::Press, Qt::Key_Left, kLeftArrow},
                    {S::RepeatRelease, Qt::Key_Left, kLeftArrow}}
        << true << false << 1;
    QTest::newRow("two arrows, one released")
        << QList<S>{{S::Press, Qt::Key_Left}, {S::Press, Qt::Key_Up}, {S::Release, Qt::Key_Left}}
        << false << true << 3;
    // Keys that are no arrow change nothing the game reads.
    QTest::newRow("another key's release leaves the arrow down")
        << QList<S>{{S::Press, Qt::Key_Left}, {S::Press, Qt::Key_A}, {S::Release, Qt::Key_A}}
        << true << false << 1;
    QTest::newRow("keyboard lost while held")
        << QList<S>{{S::Press, Qt::Key_Left}, {S::Press, Qt::Key_Up}, {S::LoseKeyboard}} << false
        << false << 3;
    QTest::newRow("pressed again after the keyboard came back")
        << QList<S>{{S::Press, Qt::Key_Left}, {S::LoseKeyboard}, {S::Press, Qt::Key_Up}} << false
        << true << 3;
    // Shift with keypad 4 under NumLock goes down as Left; Shift let go first, it comes up as 4.
    QTest::newRow("keypad 4: down as Left, up as 4")
        << QList<S>{{S::Press, Qt::Key_Left, kKeypad4}, {S::Release, Qt::Key_4, kKeypad4}} << false
        << false << 2;
    QTest::newRow("keypad 4: down as 4, up as Left, while the Left arrow is down")
        << QList<S>{{S::Press, Qt::Key_Left, kLeftArrow},
                    {S::Press, Qt::Key_4, kKeypad4},
                    {S::Release, Qt::Key_Left, kKeypad4}}
        << true << false << 1;
    // Shift let go while keypad 4 is held: its repeats come as 4, and it is no arrow any more.
    QTest::newRow("keypad 4: down as Left, repeating as 4")
        << QList<S>{{S::Press, Qt::Key_Left, kKeypad4},
                    {S::RepeatRelease, Qt::Key_Left, kKeypad4},
                    {S::RepeatPress, Qt::Key_4, kKeypad4}}
        << false << false << 2;
    QTest::newRow("two keys down as Left, one let go")
        << QList<S>{{S::Press, Qt::Key_Left, kKeypad4},
                    {S::Press, Qt::Key_Left, kLeftArrow},
                    {S::Release, Qt::Key_Left, kKeypad4}}
        << true << false << 3;
}

void KeyStateTest::tableFollowsTheKeyEventsThatReachTheProgram() {
    QFETCH(QList<KeyStep>, steps);
    QFETCH(bool, leftHeld);
    QFETCH(bool, upHeld);
    QFETCH(int, changes);
    KeyboardTable table;
    table.install();
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, kPatienceMs));
    QSignalSpy changed(&table, &KeyStateSource::changed);

    for (const KeyStep& step : steps) {
        const auto key = static_cast<Qt::Key>(step.key);
        const bool repeat =
            step.kind == KeyStep::RepeatRelease || step.kind == KeyStep::RepeatPress;
        const bool press = step.kind == KeyStep::Press || step.kind == KeyStep::RepeatPress;
        if (step.kind == KeyStep::LoseKeyboard) {
            Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
            continue;
        }
        QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier,
                        step.scanCode, 0, 0, QString(), repeat);
        QApplication::sendEvent(&window, &event);
    }

    QCOMPARE(isKeyHeld(table, kLeftArrowKey), leftHeld);
    QCOMPARE(isKeyHeld(table, kUpArrowKey), upHeld);
    QCOMPARE(isKeyHeld(table, kDownArrowKey), false);
    QCOMPARE(anyArrowKeyHeld(table), leftHeld || upHeld);
    if (leftHeld)
        QCOMPARE(table.keyState(kLeftArrowKey), std::int16_t(0xFF80));
    QCOMPARE(changed.count(), changes);
}

void KeyStateTest::arrowKeysDoNotMoveTheFocus() {
    KeyboardTable table;
    table.install();
    QWidget window;
    auto* first = new QPushButton("first", &window);
    auto* second = new QPushButton("second", &window);
    second->move(0, 40);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window, kPatienceMs));
    first->setFocus();
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left}) {
        QTest::keyClick(first, key);
        QCOMPARE(QApplication::focusWidget(), first);
    }
}

void KeyStateTest::anOpenMenuStillTakesTheArrowKeys() {
    KeyboardTable table;
    table.install();
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, kPatienceMs));
    QMenu menu;
    QAction* first = menu.addAction("first");
    QAction* second = menu.addAction("second");
    menu.popup(window.mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(&menu, kPatienceMs));
    menu.setActiveAction(first);

    // Through the real path: the menu's window has the key before the menu does.
    QTest::keyPress(menu.windowHandle(), Qt::Key_Down);
    QCOMPARE(menu.activeAction(), second);
    QVERIFY(isKeyHeld(table, kDownArrowKey)); // recorded all the same
    QTest::keyRelease(menu.windowHandle(), Qt::Key_Down);
    QVERIFY(!isKeyHeld(table, kDownArrowKey));
}

QTEST_MAIN(KeyStateTest)
#include "tst_keystate.moc"
