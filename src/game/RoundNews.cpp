#include "RoundNews.h"

#include "window/GameWindow.h"

#include <QStringList>

namespace {

// Items of one announcement; the comma makes a speech engine pause between them.
QString spokenList(const QStringList& items) {
    return items.join(QStringLiteral("、"));
}

// Whether a shown picture is seen, or lies under another shown picture of its box: the faces
// share one, and a player hears only the face a sighted player sees.
bool isSeen(const PictureBox* picture) {
    // Among siblings the later lies on top.
    const QObjectList& siblings = picture->parentWidget()->children();
    for (qsizetype above = siblings.indexOf(picture) + 1; above < siblings.size(); ++above) {
        const auto* other = qobject_cast<const QWidget*>(siblings[above]);
        if (other && !other->isHidden() && other->geometry().contains(picture->geometry()))
            return false;
    }
    return true;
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
    for (const PictureBox* picture : shownPictures) {
        if (isSeen(picture))
            news.append(picture->accessibleDescription() + u' ' + picture->accessibleName());
    }
    window.announcer->announce(spokenList(news));
}
