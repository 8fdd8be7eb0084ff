#pragma once

#include "KeyboardTable.h"

#include <QApplication>

// The program's application, which keeps the program's own keyboard state. Every event goes
// through notify() before any event filter sees it; there the keyboard table hears each key as
// the window system delivers it, before anything in the program can hold the key back.
class KeyboardApplication final : public QApplication {
public:
    KeyboardApplication(int& argc, char** argv);

    KeyboardTable& keyboard() { return keyboard_; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    KeyboardTable keyboard_;
};
