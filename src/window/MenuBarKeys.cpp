#include "MenuBarKeys.h"

#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleOptionMenuItem>

namespace {

// The toolkit moves the keyboard to the menu bar on a lone Alt where the style asks for it.
// It then marks the title the keyboard is on as selected, but a style draws a title
// highlighted only while its menu is open (selected and sunken), so nothing would show where
// the keyboard went: a title selected while the bar has the keyboard is drawn as when open.
class AltReachesTheMenuBar : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuBarItem && widget && widget->hasFocus() &&
            option->state.testFlag(State_Selected)) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem highlighted(*item);
                highlighted.state |= State_Sunken;
                QProxyStyle::drawControl(element, &highlighted, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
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
