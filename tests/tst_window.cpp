#include "GameFixture.h"
#include "ScreenReaderEvents.h"
#include "accessibility/ScreenReaderArrival.h"
#include "input/KeyboardTable.h"
#include "input/VirtualKeys.h"
#include "window/JapaneseFonts.h"
#include "window/ScreenPlacement.h"
#include "window/Twips.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenuBar>
#include <QtMath>

namespace {

// The installed faces of a kind, by the names the font list gives them in this locale.
QStringList installedFacesOf(FontKind kind) {
    QStringList faces;
    for (const QString& candidate : faceCandidates(kind)) {
        if (QFontDatabase::hasFamily(candidate))
            faces.append(QFontInfo(QFont(candidate)).family());
    }
    return faces;
}

// What a screen reader says of its own accord, as Orca does, among the events it was told: the
// control the focus moves to when it is another than the one it was on, a text selection, and
// every announcement. focus is the focus event of the control it was on.
QStringList spokenUnasked(const QStringList& told, QString focus) {
    QStringList spoken;
    for (const QString& event : told) {
        if (event.startsWith(u"Focus ")) {
            if (event != focus)
                spoken.append(event);
            focus = event;
        } else if (event.startsWith(u"TextSelectionChanged ") ||
                   ScreenReaderEvents::isAnnouncement(event)) {
            spoken.append(event);
        }
    }
    return spoken;
}

} // namespace

class WindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensIdleWithOnlyTheFrontFace();
    void openingSeedsTheRandomSourceOnce();
    void controlsStandWhereTheLayoutPutsThem_data();
    void controlsStandWhereTheLayoutPutsThem();
    void twipsRoundToTheNearestPixel_data();
    void twipsRoundToTheNearestPixel();
    void clientAreaAndPlaceFollowTheLayout();
    void aWindowOffTheScreenMovesJustEnoughToFit_data();
    void aWindowOffTheScreenMovesJustEnoughToFit();
    void aWindowLargerThanTheScreenKeepsThePartThatMatters_data();
    void aWindowLargerThanTheScreenKeepsThePartThatMatters();
    void fontsResolveToJapaneseFacesOfTheirKind_data();
    void fontsResolveToJapaneseFacesOfTheirKind();
    void escapeClicksTheStartButtonOnlyWhileEnabled_data();
    void escapeClicksTheStartButtonOnlyWhileEnabled();
    void roundsStartedFromTheFocusedButton_data();
    void roundsStartedFromTheFocusedButton();
    void theFocusStaysWhereThePlayerPutIt_data();
    void theFocusStaysWhereThePlayerPutIt();
    void tabGoesRoundTheBoxesAndTheButton();
    void aScreenReaderThatComesLateHearsTheActiveWindow_data();
    void aScreenReaderThatComesLateHearsTheActiveWindow();
    void tabIntoAnEmptyNumberBoxIsHeardByItsName_data();
    void tabIntoAnEmptyNumberBoxIsHeardByItsName();
    void typingIntoANumberBoxChangesNothing();
    void rulesMenuShowsFiveLinesExactly();
    void choosingARuleChangesNothing();
    void altAloneReachesTheMenuBar();
    void labelsTakeTheSizeOfTheirCaption_data();
    void labelsTakeTheSizeOfTheirCaption();
    void theMenuBarShowsWhenItHasTheKeyboard();
    void labelsSayWhatTheyAreAndReadTheirCaption();
    void theStartButtonShowsThroughTheCall();
};

void WindowTest::opensIdleWithOnlyTheFrontFace() {
    GameFixture game;
    QVERIFY(game.open());
    GameWindow& window = game.window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Form1"));
    QVERIFY(window.startButtonTimer->isEnabled());
    QVERIFY(!window.fingerTurnTimer->isEnabled());
    QVERIFY(!window.faceTurnTimer->isEnabled());
    QVERIFY(window.startButton->isEnabled());
    QCOMPARE(window.startButton->text(), QStringLiteral("勝負！"));
    QVERIFY(window.playerDigitBox->text().isEmpty());
    QVERIFY(window.computerDigitBox->text().isEmpty());
    QVERIFY(window.callLabel->caption().isEmpty());
    QVERIFY(window.roleLabel->caption().isEmpty());
    QCOMPARE(game.visiblePictures(), QSet<QString>{QStringLiteral("front face")});
    QVERIFY(window.faces[FaceFront]->isVisible());
    QCOMPARE(QApplication::focusWidget(), window.playerDigitBox);
    QVERIFY(window.playerDigitBox->isReadOnly() && window.computerDigitBox->isReadOnly());
    QCOMPARE(window.roleLabel->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

void WindowTest::openingSeedsTheRandomSourceOnce() {
    GameFixture game;
    QCOMPARE(game.random.seeds, 0);
    QVERIFY(game.open());
    QTest::qWait(20); // whatever ticks come in the meantime draw nothing and seed nothing
    QCOMPARE(game.random.seeds, 1);
    QCOMPARE(game.random.overdrawn, 0);
}

// Where each control stands in the client area, in logical pixels (the layout was drawn in twips,
// fifteen to a pixel at 96 dpi), before any caption is set.
void WindowTest::controlsStandWhereTheLayoutPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels"); // left, top, width, height
    QTest::newRow("C1") << "C1" << QRect(16, 392, 81, 33);
    QTest::newRow("Text2") << "Text2" << QRect(16, 208, 33, 36);
    QTest::newRow("Text1") << "Text1" << QRect(16, 248, 33, 36);
    QTest::newRow("L2") << "L2" << QRect(56, 264, 7, 16);
    QTest::newRow("L1") << "L1" << QRect(205, 336, 31, 55);
    QTest::newRow("I2(3)") << "I2(3)" << QRect(168, 224, 70, 80);
    QTest::newRow("I2(2)") << "I2(2)" << QRect(248, 144, 80, 70);
    QTest::newRow("I2(1)") << "I2(1)" << QRect(168, 56, 70, 80);
    QTest::newRow("I2(0)") << "I2(0)" << QRect(72, 144, 80, 70);
    for (const char* face : {"I1(4)", "I1(3)", "I1(2)", "I1(1)", "I1(0)"})
        QTest::newRow(face) << face << QRect(160, 144, 80, 70);
}

void WindowTest::controlsStandWhereTheLayoutPutsThem() {
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    GameFixture game;
    auto* control = game.window.findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(control->geometry(), pixels);
    QCOMPARE(control->parentWidget(), game.window.centralWidget());
}

// Every place in the layout is a whole number of pixels; these are not, and each of a box's
// four values must round to the nearest pixel on its own (fifteen is odd, so no whole number
// of twips lies exactly half-way).
void WindowTest::twipsRoundToTheNearestPixel_data() {
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QRect>("pixels");
    QTest::newRow("under half a pixel") << QRect(7, 22, 37, 52) << QRect(0, 1, 2, 3);
    QTest::newRow("over half a pixel") << QRect(8, 23, 38, 53) << QRect(1, 2, 3, 4);
    QTest::newRow("left of the window") << QRect(-8, -7, 15, 30) << QRect(-1, 0, 1, 2);
}

void WindowTest::twipsRoundToTheNearestPixel() {
    QFETCH(QRect, twips);
    QFETCH(QRect, pixels);
    QCOMPARE(twips::rect(twips.x(), twips.y(), twips.width(), twips.height()), pixels);
}

void WindowTest::clientAreaAndPlaceFollowTheLayout() {
    GameFixture game;
    QVERIFY(game.open());
    QCOMPARE(game.window.centralWidget()->size(), QSize(438, 440));
    QCOMPARE(game.window.centralWidget()->y(), game.window.menuBar()->height());
    QCOMPARE(game.window.pos(), QPoint(89, 125));
    // Nothing moves, so the window keeps its size.
    QCOMPARE(game.window.minimumSize(), game.window.maximumSize());
}

void WindowTest::aWindowOffTheScreenMovesJustEnoughToFit_data() {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("place");
    // The layout's window at scale 1, 1.5 and 2, framed, on screens whose available area may
    // leave out a panel.
    const QRect screen(0, 0, 1024, 768);
    QTest::newRow("fits: stays") << QRect(89, 125, 440, 480) << screen << QPoint(89, 125);
    QTest::newRow("fits exactly: stays") << QRect(0, 0, 1024, 768) << screen << QPoint(0, 0);
    QTest::newRow("past the bottom") << QRect(134, 187, 658, 709) << screen << QPoint(134, 59);
    QTest::newRow("past the right") << QRect(700, 125, 440, 480) << screen << QPoint(584, 125);
    QTest::newRow("past both") << QRect(900, 700, 440, 480) << screen << QPoint(584, 288);
    QTest::newRow("left of the area")
        << QRect(89, 125, 440, 480) << QRect(100, 0, 924, 768) << QPoint(100, 125);
    QTest::newRow("under a top panel")
        << QRect(89, 10, 440, 480) << QRect(0, 30, 1024, 738) << QPoint(89, 30);
}

void WindowTest::aWindowOffTheScreenMovesJustEnoughToFit() {
    QFETCH(QRect, window);
    QFETCH(QRect, available);
    QFETCH(QPoint, place);
    QCOMPARE(placeWithin(window, available, QRect(16, 230, 81, 217)), place);
}

void WindowTest::aWindowLargerThanTheScreenKeepsThePartThatMatters_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QRect>("inSightOnScreen");
    // The layout's window at scale 2, framed: 877 x 937, its digits and start button from
    // (33, 473) to (195, 907).
    QTest::newRow("taller: the start button at the bottom edge")
        << QRect(0, 0, 1920, 900) << QPoint(178, -7) << QRect(211, 466, 162, 434);
    QTest::newRow("no taller than the part: the title bar stays")
        << QRect(0, 0, 1920, 907) << QPoint(178, 0) << QRect(211, 473, 162, 434);
    QTest::newRow("under a top panel")
        << QRect(0, 30, 1920, 870) << QPoint(178, -7) << QRect(211, 466, 162, 434);
    QTest::newRow("larger: the part at the bottom left")
        << QRect(0, 0, 640, 480) << QPoint(0, -427) << QRect(33, 46, 162, 434);
    QTest::newRow("larger, second screen")
        << QRect(1920, 0, 640, 480) << QPoint(1920, -427) << QRect(1953, 46, 162, 434);
    // Even the part does not fit: its top, the computer's digit, stays.
    QTest::newRow("shorter than the part")
        << QRect(0, 0, 1024, 300) << QPoint(147, -473) << QRect(180, 0, 162, 434);
}

void WindowTest::aWindowLargerThanTheScreenKeepsThePartThatMatters() {
    QFETCH(QRect, available);
    QFETCH(QPoint, place);
    QFETCH(QRect, inSightOnScreen);
    const QRect inSight(33, 473, 162, 434);
    const QPoint placed = placeWithin(QRect(178, 250, 877, 937), available, inSight);
    QCOMPARE(placed, place);
    QCOMPARE(inSight.translated(placed), inSightOnScreen);
}

void WindowTest::fontsResolveToJapaneseFacesOfTheirKind_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("pixelHeight");
    QTest::addColumn<QString>("sample");
    // With Debian's IPA faces, which the game's package depends on, the one most like the face
    // asked for: the proportional Gothic, as ＭＳ Ｐゴシック is, and the fixed-pitch Mincho, as
    // ＭＳ 明朝 is.
    QTest::addColumn<QString>("ipaFace");
    QTest::newRow("C1") << "C1" << int(FontKind::Gothic) << 14.25 << 400 << 19 << "勝負！"
                        << "IPAPGothic";
    QTest::newRow("Text2") << "Text2" << int(FontKind::Gothic) << 20.25 << 400 << 27 << "7"
                           << "IPAPGothic";
    QTest::newRow("Text1") << "Text1" << int(FontKind::Gothic) << 20.25 << 400 << 27 << "7"
                           << "IPAPGothic";
    QTest::newRow("L2") << "L2" << int(FontKind::Gothic) << 12.0 << 700 << 16 << "指顔"
                        << "IPAPGothic";
    QTest::newRow("L1") << "L1" << int(FontKind::Mincho) << 41.25 << 700 << 55
                        << "あっちむいてホイ!"
                        << "IPAMincho";
}

void WindowTest::fontsResolveToJapaneseFacesOfTheirKind() {
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(double, points);
    QFETCH(int, weight);
    QFETCH(int, pixelHeight);
    QFETCH(QString, sample);
    QFETCH(QString, ipaFace);
    GameFixture game;
    const QFont font = game.window.findChild<QWidget*>(name)->font();
    const QFontInfo used(font);

    // The face really used, not the one asked for: it must be installed, Japanese and of the
    // right kind (a Gothic face where Gothic was asked for, a Mincho face for Mincho).
    const QStringList sameKind = installedFacesOf(static_cast<FontKind>(kind));
    QVERIFY2(sameKind.contains(used.family()), qPrintable(used.family()));
    QVERIFY2(QFontDatabase::writingSystems(used.family()).contains(QFontDatabase::Japanese),
             qPrintable(used.family()));
    // By the name this locale lists it under.
    QCOMPARE(used.family(), QFontInfo(QFont(ipaFace)).family());
    const QFontMetrics metrics(font);
    for (const QChar character : sample)
        QVERIFY2(metrics.inFont(character), qPrintable(used.family() + ": " + character));

    // The size asked for, to the quarter point: the face matched may round it away.
    QCOMPARE(font.pointSizeF(), points);
    QCOMPARE(used.pointSizeF(), points);
    QCOMPARE(used.pixelSize(), pixelHeight);
    QCOMPARE(font.weight(), weight);
    QVERIFY(!used.italic() && !used.underline() && !used.strikeOut());
}

void WindowTest::escapeClicksTheStartButtonOnlyWhileEnabled_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("focus");
    QTest::newRow("enabled, focus in Text1") << true << "Text1";
    QTest::newRow("enabled, focus in Text2") << true << "Text2";
    QTest::newRow("enabled, focus on C1") << true << "C1";
    QTest::newRow("disabled, focus in Text1") << false << "Text1";
    QTest::newRow("disabled, focus in Text2") << false << "Text2";
}

void WindowTest::escapeClicksTheStartButtonOnlyWhileEnabled() {
    QFETCH(bool, enabled);
    QFETCH(QString, focus);
    GameFixture game;
    QVERIFY(game.open());
    game.window.startButton->setEnabled(enabled);
    auto* focused = game.window.findChild<QWidget*>(focus);
    focused->setFocus();
    QSignalSpy clicks(game.window.startButton, &QPushButton::clicked);
    game.random.script({kTie, kTie});

    QTest::keyClick(focused, Qt::Key_Escape);

    QCOMPARE(clicks.count(), enabled ? 1 : 0);
    QCOMPARE(game.window.playerDigitBox->text(), enabled ? QStringLiteral("5") : QString());
}

void WindowTest::roundsStartedFromTheFocusedButton_data() {
    QTest::addColumn<int>("key"); // none: a click of the mouse
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter)
                                  << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("click") << int(Qt::Key_unknown) << Qt::KeyboardModifiers();
}

// The button takes the focus away with it while it is disabled, and back with the next round:
// the same key starts round after round, no box shows its digit selected meanwhile, and a
// screen reader, whose focus stays on the button, says the news of each round and nothing else.
void WindowTest::roundsStartedFromTheFocusedButton() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    GameFixture game;
    QVERIFY(game.open());
    GameWindow& window = game.window;
    QSignalSpy clicks(window.startButton, &QPushButton::clicked);
    game.random.script({0.1f, 0.2f, 0.5f, 0.1f, 0.2f, 0.5f}); // face turns
    const auto start = [&window, key, modifiers] {
        if (key == Qt::Key_unknown)
            QTest::mouseClick(window.startButton, Qt::LeftButton);
        else
            QTest::keyClick(window.windowHandle(), Qt::Key(key), modifiers);
    };

    if (key != Qt::Key_unknown) {
        // Not a default button: on a number box the key starts nothing.
        start();
        QCOMPARE(clicks.count(), 0);
    }

    ScreenReaderEvents told;
    window.startButton->setFocus();
    for (int round = 1; round <= 2; ++round) {
        told.take();
        start();
        QCOMPARE(clicks.count(), round);
        QVERIFY(!window.startButton->isEnabled());
        QCOMPARE(QApplication::focusWidget(), nullptr);
        for (const QLineEdit* box : {window.playerDigitBox, window.computerDigitBox})
            QVERIFY2(!box->hasSelectedText(), qPrintable(box->objectName()));
        game.keys.hold(kDownArrowKey); // ends the face turn at its first tick
        GameFixture::tick(window.faceTurnTimer);
        game.keys.releaseAll();
        GameFixture::tick(window.startButtonTimer);
        QVERIFY(window.startButton->isEnabled());
        QCOMPARE(QApplication::focusWidget(), window.startButton);
        const QStringList heard{
            ScreenReaderEvents::announcement(
                "あなたの数字 1、コンピューターの数字 2、あなたの役 顔、あっちむいて"),
            ScreenReaderEvents::announcement(
                "ホイ!、コンピューター 手：右を指す、あなた 顔：下向き")};
        QCOMPARE(spokenUnasked(told.take(), QStringLiteral("Focus Button: 勝負！")), heard);
    }
    QCOMPARE(game.random.overdrawn, 0);
}

void WindowTest::theFocusStaysWhereThePlayerPutIt_data() {
    QTest::addColumn<QList<int>>("beforeTheRound"); // keys pressed from the focused button
    QTest::addColumn<int>("startKey");
    QTest::addColumn<QList<int>>("duringTheTurn");
    QTest::addColumn<QString>("focus"); // where it is once the button is back
    QTest::newRow("tabbed on to the player's box")
        << QList<int>{Qt::Key_Tab} << int(Qt::Key_Escape) << QList<int>() << "Text1";
    QTest::newRow("tabbed back to the computer's box")
        << QList<int>{Qt::Key_Backtab} << int(Qt::Key_Escape) << QList<int>() << "Text2";
    // With the focus gone with the button, Tab goes on from the button.
    QTest::newRow("tabbed on during the turn")
        << QList<int>() << int(Qt::Key_Space) << QList<int>{Qt::Key_Tab} << "Text1";
    QTest::newRow("tabbed back during the turn")
        << QList<int>() << int(Qt::Key_Space) << QList<int>{Qt::Key_Backtab} << "Text2";
}

void WindowTest::theFocusStaysWhereThePlayerPutIt() {
    QFETCH(QList<int>, beforeTheRound);
    QFETCH(int, startKey);
    QFETCH(QList<int>, duringTheTurn);
    QFETCH(QString, focus);
    GameFixture game;
    QVERIFY(game.open());
    GameWindow& window = game.window;
    game.random.script({0.1f, 0.2f, 0.5f}); // a face turn
    window.startButton->setFocus();
    for (int key : beforeTheRound)
        QTest::keyClick(window.windowHandle(), Qt::Key(key));
    QTest::keyClick(window.windowHandle(), Qt::Key(startKey));
    QVERIFY(window.faceTurnTimer->isEnabled());
    for (int key : duringTheTurn)
        QTest::keyClick(window.windowHandle(), Qt::Key(key));
    game.keys.hold(kDownArrowKey);
    GameFixture::tick(window.faceTurnTimer);
    GameFixture::tick(window.startButtonTimer);
    QVERIFY(window.startButton->isEnabled());
    const QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    QCOMPARE(focused->objectName(), focus);
}

void WindowTest::tabGoesRoundTheBoxesAndTheButton() {
    GameFixture game;
    QVERIFY(game.open());
    const QList<QWidget*> forward{game.window.computerDigitBox, game.window.startButton,
                                  game.window.playerDigitBox, game.window.computerDigitBox};
    for (QWidget* expected : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
    const QList<QWidget*> backward{game.window.playerDigitBox, game.window.startButton,
                                   game.window.computerDigitBox};
    for (QWidget* expected : backward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
}

void WindowTest::aScreenReaderThatComesLateHearsTheActiveWindow_data() {
    QTest::addColumn<bool>("inATurn");
    QTest::addColumn<bool>("activatedMeanwhile"); // from another window, as the reader comes
    QTest::addColumn<QStringList>("told");        // in any order
#ifdef Q_OS_WIN
    QSKIP("Qt starts listening on Windows when a screen reader asks the window itself");
#endif
    QTest::newRow("window just opened")
        << false << false
        << QStringList{"Focus EditableText: あなたの数字", "StateChanged Window: Form1"};
    // Started from the button, which has taken the focus away with it.
    QTest::newRow("during a turn") << true << false << QStringList{"StateChanged Window: Form1"};
    // Qt tells of the activation itself; nothing is told twice.
    QTest::newRow("activated as the reader comes")
        << false << true
        << QStringList{"Focus EditableText: あなたの数字",
                       "StateChanged Client: ", "StateChanged Window: Form1"};
}

// A screen reader that Qt learns of after the window became active is told once what it would
// have heard: the window active, and the control with the focus.
void WindowTest::aScreenReaderThatComesLateHearsTheActiveWindow() {
    QFETCH(bool, inATurn);
    QFETCH(bool, activatedMeanwhile);
    QFETCH(QStringList, told);
    GameFixture game;
    new ScreenReaderArrival(&game.window);
    QVERIFY(game.open());
    game.random.script({0.1f, 0.2f, 0.5f}); // a face turn
    if (inATurn) {
        game.window.startButton->setFocus();
        QTest::keyClick(game.window.windowHandle(), Qt::Key_Space);
        QCOMPARE(QApplication::focusWidget(), nullptr);
    }
    QWidget other;
    if (activatedMeanwhile) {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other, kPatienceMs));
    }

    ScreenReaderEvents events;
    QCOMPARE(events.take(), QStringList());
    if (activatedMeanwhile)
        game.window.activateWindow();
    QCoreApplication::processEvents();

    QStringList heard = events.take();
    heard.sort();
    QCOMPARE(heard, told);
    QCoreApplication::processEvents();
    QCOMPARE(events.take(), QStringList());
}

void WindowTest::tabIntoAnEmptyNumberBoxIsHeardByItsName_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    QTest::newRow("Tab") << "Text1" << int(Qt::Key_Tab) << "Text2";
    QTest::newRow("Shift+Tab") << "Text2" << int(Qt::Key_Backtab) << "Text1";
    QTest::newRow("Shift+Tab from the button") << "C1" << int(Qt::Key_Backtab) << "Text2";
}

// Of a box Tab moves the focus to, a screen reader is told first that it has the focus: Orca
// takes a box it is told anything else of first for the focus unspoken, and an empty box would
// give it nothing to say.
void WindowTest::tabIntoAnEmptyNumberBoxIsHeardByItsName() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    GameFixture game;
    QVERIFY(game.open());
    game.window.findChild<QWidget*>(from)->setFocus();
    auto* box = game.window.findChild<QLineEdit*>(to);
    ScreenReaderEvents told;

    QTest::keyClick(game.window.windowHandle(), Qt::Key(key));

    QCOMPARE(QApplication::focusWidget(), box);
    const QStringList ofTheBox =
        told.take().filter(QRegularExpression(": " + box->accessibleName() + "$"));
    QVERIFY(!ofTheBox.isEmpty());
    QCOMPARE(ofTheBox.front(), "Focus EditableText: " + box->accessibleName());
}

void WindowTest::typingIntoANumberBoxChangesNothing() {
    GameFixture game;
    QVERIFY(game.open());
    game.random.script({0.3f, 0.6f});
    game.window.startButton->click();
    for (QLineEdit* box : {game.window.playerDigitBox, game.window.computerDigitBox}) {
        const QString before = box->text();
        box->setFocus();
        QTest::keyClicks(box, "12");
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->text(), before);
    }
}

void WindowTest::rulesMenuShowsFiveLinesExactly() {
    GameFixture game;
    const QList<QAction*> titles = game.window.menuBar()->actions();
    QCOMPARE(titles.size(), 1);
    QCOMPARE(titles.front()->text(), QStringLiteral("説明"));
    QCOMPARE(game.window.rulesMenu->objectName(), QStringLiteral("zx"));

    const QStringList names{"xz", "zc", "zv", "vz", "cz"};
    const QStringList captions{QStringLiteral("まず、白い枠の数字で勝負"),
                               QStringLiteral("上がコンピューター、下があなた"),
                               QStringLiteral("大きい方が指、小さい方が顔を操作"),
                               QStringLiteral("おかしいのは無視してください。"),
                               QString(21, u' ') + QStringLiteral("お願いします。")};
    // The rules read in a Japanese Gothic face, not in whatever fallback the desktop picks, at
    // the size and weight of this desktop's menus.
    const QFont desktopMenuFont = QApplication::font("QMenuBar");
    for (const QWidget* menu : {static_cast<QWidget*>(game.window.menuBar()),
                                static_cast<QWidget*>(game.window.rulesMenu)}) {
        QVERIFY2(installedFacesOf(FontKind::Gothic).contains(QFontInfo(menu->font()).family()),
                 qPrintable(QFontInfo(menu->font()).family()));
        QCOMPARE(menu->font().pointSizeF(), desktopMenuFont.pointSizeF());
        QCOMPARE(menu->font().weight(), desktopMenuFont.weight());
    }

    const QList<QAction*> items = game.window.rulesMenu->actions();
    QCOMPARE(items.size(), 5);
    for (int place = 0; place < 5; ++place) {
        QCOMPARE(items[place]->objectName(), names[place]);
        QCOMPARE(items[place]->text(), captions[place]);
        QVERIFY(items[place]->isEnabled() && items[place]->isVisible());
        QVERIFY(!items[place]->isCheckable());
        QVERIFY(items[place]->shortcut().isEmpty());
        QVERIFY(!items[place]->text().contains(u'&'));
    }
}

void WindowTest::choosingARuleChangesNothing() {
    GameFixture game;
    QVERIFY(game.open());
    game.random.script({0.9f, 0.1f});
    game.window.startButton->click(); // a finger turn is running
    const QString digits =
        game.window.playerDigitBox->text() + game.window.computerDigitBox->text();
    for (QAction* item : game.window.rulesMenu->actions()) {
        game.window.rulesMenu->popup(game.window.mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(game.window.rulesMenu, kPatienceMs));
        QTest::mouseClick(game.window.rulesMenu, Qt::LeftButton, {},
                          game.window.rulesMenu->actionGeometry(item).center());
        QTRY_VERIFY_WITH_TIMEOUT(!game.window.rulesMenu->isVisible(), kPatienceMs);
        QCOMPARE(game.window.playerDigitBox->text() + game.window.computerDigitBox->text(), digits);
        QVERIFY(game.window.fingerTurnTimer->isEnabled());
        QVERIFY(!game.window.startButton->isEnabled());
    }
    QCOMPARE(game.random.overdrawn, 0);
}

// Alt pressed and released alone puts the keyboard on the menu bar; Down then opens the rules.
void WindowTest::altAloneReachesTheMenuBar() {
    KeyboardTable table; // as in the program, it watches the arrow keys
    table.install();
    GameFixture game;
    QVERIFY(game.open());
    QTest::keyClick(game.window.windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), game.window.menuBar());
    QCOMPARE(game.window.menuBar()->activeAction(), game.window.rulesMenu->menuAction());
    QTest::keyClick(game.window.windowHandle(), Qt::Key_Down);
    QTRY_VERIFY_WITH_TIMEOUT(game.window.rulesMenu->isVisible(), kPatienceMs);
    QTest::keyClick(game.window.rulesMenu->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!game.window.rulesMenu->isVisible(), kPatienceMs);
    QCOMPARE(game.window.playerDigitBox->text(), QString()); // Escape left the rules only
}

// A player who pressed Alt sees where the keyboard went, and Escape gives it back to the
// window without starting a round.
void WindowTest::theMenuBarShowsWhenItHasTheKeyboard() {
    KeyboardTable table;
    table.install();
    GameFixture game;
    QVERIFY(game.open());
    QMenuBar* menuBar = game.window.menuBar();
    const QRect title = menuBar->actionGeometry(game.window.rulesMenu->menuAction());
    const QImage resting = menuBar->grab(title).toImage();

    QTest::keyClick(game.window.windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), menuBar);
    QVERIFY2(menuBar->grab(title).toImage() != resting, "the title 「説明」 is not highlighted");

    QTest::keyClick(game.window.windowHandle(), Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), game.window.playerDigitBox);
    QCOMPARE(menuBar->grab(title).toImage(), resting);
    QVERIFY(game.window.startButton->isEnabled());
    QCOMPARE(game.window.playerDigitBox->text(), QString());
}

void WindowTest::labelsTakeTheSizeOfTheirCaption_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("before"); // the caption the label had until now
    QTest::addColumn<QString>("caption");
    const QString call = QStringLiteral("あっちむいて"), hoi = QStringLiteral("ホイ!");
    const QString finger = QStringLiteral("指"), face = QStringLiteral("顔");
    QTest::newRow("call: あっちむいて") << "L1" << QString() << call;
    QTest::newRow("call: ホイ! after あっちむいて") << "L1" << call << hoi;
    QTest::newRow("call: あっちむいて after ホイ!") << "L1" << hoi << call;
    QTest::newRow("role: 指") << "L2" << QString() << finger;
    QTest::newRow("role: 顔 after 指") << "L2" << finger << face;
    QTest::newRow("role: 指 after 顔") << "L2" << face << finger;
}

// A label is exactly its caption on one line of its font. The call grows about the centre it
// starts with (3307.5 twips, half a pixel off the grid), its left edge rounded to the nearest
// pixel, halves up, so that a long call stays inside the window; the role grows from its left
// edge.
void WindowTest::labelsTakeTheSizeOfTheirCaption() {
    QFETCH(QString, name);
    QFETCH(QString, before);
    QFETCH(QString, caption);
    GameFixture game;
    auto* label = game.window.findChild<AutoSizeLabel*>(name);
    QVERIFY(label);
    if (!before.isEmpty())
        label->setCaption(before);
    label->setCaption(caption);

    const QFontMetrics metrics(label->font());
    const int width = metrics.horizontalAdvance(caption);
    const bool centred = label == game.window.callLabel;
    const int left = centred ? qFloor(3307.5 / 15 - width / 2.0 + 0.5) : 56;
    const int top = centred ? 336 : 264;
    QCOMPARE(label->geometry(), QRect(left, top, width, metrics.height()));
    QCOMPARE(label->caption(), caption);
    QVERIFY(label->x() >= 0 && label->geometry().right() < 438);
    QVERIFY(!label->wordWrap());
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask,
             centred ? Qt::AlignHCenter : Qt::AlignLeft);
}

void WindowTest::labelsSayWhatTheyAreAndReadTheirCaption() {
    GameFixture game;
    QVERIFY(game.open());
    struct Label {
        AutoSizeLabel* label;
        QString name;
        QString caption;
    };
    for (const Label& expected :
         {Label{game.window.callLabel, QStringLiteral("掛け声"), QStringLiteral("ホイ!")},
          Label{game.window.roleLabel, QStringLiteral("あなたの役"), QStringLiteral("顔")}}) {
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(expected.label);
        QCOMPARE(spoken->text(QAccessible::Name), expected.name); // also while it is empty
        expected.label->setCaption(expected.caption);
        QCOMPARE(spoken->text(QAccessible::Name), expected.name);
        QCOMPARE(spoken->text(QAccessible::Description), expected.caption);
    }
}

// In the IPA Mincho face the call's one line is taller than the layout's, and its last pixels
// reach over the start button, which shows through them.
void WindowTest::theStartButtonShowsThroughTheCall() {
    GameFixture game;
    QVERIFY(game.open());
    const QRect button = game.window.startButton->geometry();
    QWidget* client = game.window.centralWidget();
    const QImage alone = client->grab(button).toImage();
    game.window.callLabel->setCaption(QStringLiteral("あっちむいて"));
    QVERIFY2(game.window.callLabel->geometry().intersects(button), "the call leaves the button");
    QCOMPARE(client->grab(button).toImage(), alone);
}

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
