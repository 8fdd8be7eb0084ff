#include "RulesMenu.h"

#include "JapaneseFonts.h"

#include <QMenu>
#include <QMenuBar>

namespace {

struct RuleLine {
    const char* objectName; // the short name automation finds the line by
    const char* caption;
};

// The last line's leading blanks belong to it: they set the closing words off to the right.
constexpr RuleLine kRuleLines[] = {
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
    // The toolkit's menu font may have no Japanese glyphs. The rules, and their title on the
    // menu bar (its only title), read in the window's Gothic face at the size menus have on
    // this desktop.
    const QFont rulesFont = japaneseFont(FontKind::Gothic, menuBar->font());
    menuBar->setFont(rulesFont);
    menu->setFont(rulesFont);
    for (const RuleLine& line : kRuleLines) {
        QAction* action = menu->addAction(QString::fromUtf8(line.caption));
        action->setObjectName(QString::fromLatin1(line.objectName));
    }
    return menu;
}
