#include "RoundNews.h"

#include "window/GameWindow.h"

#include <QStringList>

namespace {

// Items of one announcement; the comma makes a speech engine pause between them.
QString spokenList(const QStringList& items) {
    return items.join(QStringLiteral("、"));
}

// A control by its name, then what it shows: "あなたの数字 7".
QString spokenValue(const QWidget* control, const QString& value) {
    return control->accessibleName() + u' ' + value;
}

} // namespace

void announceRoundStart(GameWindow& window, const QString& role) {
    QStringList news = {spokenValue(window.playerDigitBox, window.playerDigitBox->text()),
                        spokenValue(window.computerDigitBox, window.computerDigitBox->text())};
    if (role.isEmpty())
        news.append(QStringLiteral("引き分け"));
    else
        news << spokenValue(window.roleLabel, role) << window.callLabel->caption();
    window.announcer->announce(spokenList(news));
}

void announceTurnEnd(GameWindow& window, std::span<const PictureBox* const> shownPictures) {
    QStringList news = {window.callLabel->caption()};
    for (const PictureBox* picture : shownPictures)
        news.append(picture->accessibleDescription() + u' ' + picture->accessibleName());
    window.announcer->announce(spokenList(news));
}
