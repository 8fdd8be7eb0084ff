#include "RulesMenu.h"

#include "JapaneseFonts.h"

#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>

namespace {

// Alt pressed and released alone moves the keyboard to the menu bar, as on the desktop the
// game comes from; the toolkit does this where the style asks for it.
class AltReachesTheMenuBar : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

struct RuleItem {
    const char* name;
    const char* caption;
};

// The last line's leading blanks belong to it: they set the closing words off to the right.
constexpr RuleItem kRuleItems[] = {
    {"xz", "まず、白い枠の数字で勝負"},
    {"zc", "上がコンピューター、下があなた"},
    {"zv", "大きい方が指、小さい方が顔を操作"},
    {"vz", "おかしいのは無視してください。"},
    {"cz", "                     お願いします。"},
};

} // namespace

QMenu* addRulesMenu(QMenuBar* menuBar) {
    QMenu* menu = menuBar->addMenu(QStringLiteral("説明"));
    menu->setObjectName(QStringLiteral("zx"));
    // The toolkit's menu font may have no Japanese glyphs; the rules read in the window's
    // Gothic face, at the size menus have on this desktop.
    const QFont desktopMenuFont = menuBar->font();
    const QFont rulesFont = japaneseFont(FontKind::Gothic, desktopMenuFont.pointSizeF(),
                                         static_cast<QFont::Weight>(desktopMenuFont.weight()));
    menuBar->setFont(rulesFont);
    menu->setFont(rulesFont);
    for (const RuleItem& item : kRuleItems) {
        QAction* action = menu->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
    }

    // The rules are read from the keyboard too: F10 opens them, and Alt alone reaches the menu
    // bar, from where Down or Return opens them. The captions keep no access key.
    auto* altNavigation = new AltReachesTheMenuBar;
    altNavigation->setParent(menuBar);
    menuBar->setStyle(altNavigation);
    auto* openRules = new QShortcut(QKeySequence(Qt::Key_F10), menuBar);
    openRules->setContext(Qt::WindowShortcut);
    QObject::connect(openRules, &QShortcut::activated, menuBar,
                     [menuBar, menu] { menuBar->setActiveAction(menu->menuAction()); });
    return menu;
}
