#include "MenuBarKeys.h"

#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>

namespace {

// The toolkit moves the keyboard to the menu bar on a lone Alt where the style asks for it.
class AltReachesTheMenuBar : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

void reachMenuBarFromKeyboard(QMenuBar* menuBar, QMenu* rulesMenu) {
    auto* altNavigation = new AltReachesTheMenuBar;
    altNavigation->setParent(menuBar);
    menuBar->setStyle(altNavigation);

    auto* openRules = new QShortcut(QKeySequence(Qt::Key_F10), menuBar);
    openRules->setContext(Qt::WindowShortcut);
    QObject::connect(openRules, &QShortcut::activated, menuBar,
                     [menuBar, rulesMenu] { menuBar->setActiveAction(rulesMenu->menuAction()); });
}
