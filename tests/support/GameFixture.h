#pragma once

#include "ScriptedKeys.h"
#include "ScriptedRandom.h"
#include "game/Game.h"
#include "window/Form1.h"

#include <QApplication>
#include <QSet>
#include <QtTest>

// The real window and game with a scripted random source and scripted keys. Ticks are
// delivered one by one by the test, through the timers themselves, so a round plays the same
// way every time.
struct GameFixture {
    ScriptedRandom random;
    ScriptedKeys keys;
    Form1 form;
    Game game{form, random, keys};

    // Opens the window and waits until it has the keyboard, as a player's window would.
    bool open() {
        form.open();
        QApplication::setActiveWindow(&form);
        return QTest::qWaitForWindowActive(&form);
    }

    // One tick of a timer. A disabled timer has nothing to deliver.
    static void tick(Timer* timer) {
        if (!timer->isEnabled())
            return;
        QTimerEvent event(timer->timerId());
        QCoreApplication::sendEvent(timer, &event);
    }

    // The pictures the player could see, by name.
    QSet<QString> visiblePictures() const {
        QSet<QString> names;
        for (const PictureBox* picture : form.I1)
            if (!picture->isHidden())
                names.insert(picture->objectName());
        for (const PictureBox* picture : form.I2)
            if (!picture->isHidden())
                names.insert(picture->objectName());
        return names;
    }
};
