#include "MenuBarKeys.h"

#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

void reachMenuBarFromKeyboard(QMenuBar* menuBar, QMenu* rulesMenu) {
    auto* openRules = new QShortcut(QKeySequence(Qt::Key_F10), menuBar);
    openRules->setContext(Qt::WindowShortcut);
    QObject::connect(openRules, &QShortcut::activated, menuBar,
                     [menuBar, rulesMenu] { menuBar->setActiveAction(rulesMenu->menuAction()); });
}
