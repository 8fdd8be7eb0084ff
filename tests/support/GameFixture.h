#pragma once

#include "Patience.h"
#include "ScriptedKeys.h"
#include "ScriptedRandom.h"
#include "game/Game.h"
#include "input/KeyboardTable.h"
#include "window/GameStyle.h"
#include "window/GameWindow.h"

#include <QApplication>
#include <QSet>
#include <QtTest>
#include <type_traits>

// The real window and game, put together as the program does, with the random source and the
// keyboard state a test chooses: by default both scripted, so that a round plays the same way
// every time. The test may deliver ticks itself, through the timers.
template <class Keys = ScriptedKeys, class Random = ScriptedRandom> struct BasicGameFixture {
    // The application's style comes first, as in main(): the window's menu bar asks it for its
    // arrow when it is made.
    struct Style {
        Style() { installGameStyle(); }
    } style;
    Random random;
    Keys keys;
    GameWindow window;
    Game logic{window, random, keys};

    BasicGameFixture() {
        // The real keyboard table watches every key event of the application, as in main().
        if constexpr (std::is_same_v<Keys, KeyboardTable>)
            keys.install();
    }

    // Opens the window and waits until it has the keyboard, as a player's window would.
    bool open() {
        window.open();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window, kPatienceMs);
    }

    // One tick of a timer, as its timeout reaches the game; a disabled timer has none to give.
    // Signals are public, so the test can stand in for the event loop.
    static void tick(ControlTimer* timer) {
        if (timer->isEnabled())
            Q_EMIT timer->timeout();
    }

    // The pictures the player could see, by what they show.
    QSet<QString> visiblePictures() const { return shownPictures(window); }

    static QSet<QString> shownPictures(const GameWindow& window) {
        QSet<QString> shown;
        for (const PictureBox* picture : window.findChildren<PictureBox*>())
            if (!picture->isHidden())
                shown.insert(whatPictureShows(window, picture));
        return shown;
    }

    // What the picture seen at a point of the client area shows.
    QString pictureSeenAt(QPoint point) const {
        return whatPictureShows(window, window.centralWidget()->childAt(point));
    }

    // What a picture of the window shows; empty for anything else.
    static QString whatPictureShows(const GameWindow& window, const QWidget* picture) {
        for (std::size_t index = 0; index < window.faces.size(); ++index)
            if (picture == window.faces[index])
                return kFaceWords[index];
        for (std::size_t index = 0; index < window.hands.size(); ++index)
            if (picture == window.hands[index])
                return kHandWords[index];
        return {};
    }

    // By FacePicture and by HandPicture.
    static constexpr const char* kFaceWords[] = {"face right", "face left", "face down", "face up",
                                                 "front face"};
    static constexpr const char* kHandWords[] = {"hand left", "hand up", "hand right", "hand down"};
};

// Keys and random values both scripted by the test.
using GameFixture = BasicGameFixture<>;
// Played by key events through the program's own keyboard table.
using KeyboardGameFixture = BasicGameFixture<KeyboardTable>;
