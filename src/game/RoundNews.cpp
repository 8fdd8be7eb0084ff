#include "RoundNews.h"

#include "Captions.h"
#include "window/GameWindow.h"

#include <QStringList>

namespace {

// Items of one announcement; the comma makes a speech engine pause between them.
QString spokenList(const QStringList& items) {
    return items.join(QStringLiteral("、"));
}

// A control or picture by its name, after what it shows or before whose it is: "あなたの数字 7",
// "コンピューター 顔：右向き".
QString named(const QWidget* control, const QString& value) {
    return control->accessibleName() + u' ' + value;
}
QString whose(const QString& owner, const PictureBox* picture) {
    return owner + u' ' + picture->accessibleName();
}

} // namespace

void announceRoundStart(GameWindow& window, int playerDigit, int computerDigit,
                        const std::optional<QString>& role) {
    QStringList news = {named(window.playerDigitBox, QString::number(playerDigit)),
                        named(window.computerDigitBox, QString::number(computerDigit))};
    if (role)
        news << named(window.roleLabel, *role) << kCallAtStart;
    else
        news.append(QStringLiteral("引き分け"));
    window.announcer->announce(spokenList(news));
}

void announceTurnEnd(GameWindow& window, const PictureBox* computerPicture,
                     std::span<const PictureBox* const> playerPictures) {
    QStringList news = {kCallAtArrow,
                        whose(PictureBox::ownerName(PictureBox::Owner::Computer), computerPicture)};
    // The faces share one box, and a player hears only the face a sighted player sees.
    for (const PictureBox* picture : playerPictures) {
        if (window.isSeen(picture))
            news.append(whose(PictureBox::ownerName(PictureBox::Owner::Player), picture));
    }
    window.announcer->announce(spokenList(news));
}
