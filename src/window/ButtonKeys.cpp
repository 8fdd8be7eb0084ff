/*
 * Gives the button two shortcuts that it owns, both leading to click(), which does nothing while
 * it is disabled.
 */
#include "ButtonKeys.h"

#include <QPushButton>
#include <QShortcut>

void clickOnReturn(QPushButton* button) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), button);
        shortcut->setContext(Qt::WidgetShortcut);
        QObject::connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
    }
}
