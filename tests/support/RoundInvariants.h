#pragma once

#include "input/HeldKeys.h"
#include "input/VirtualKeys.h"
#include "window/GameWindow.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <optional>

// The rules every state of a round keeps, checked right after each handler of the game: the
// start button's click and every tick of the three timers. It listens to the same signals as the
// game; made after the game, its slots are connected later and so run after the game's.
//
// The board too: until 「ホイ!」 only the front face shows. From the tick that ends a turn until
// the next round starts, exactly the pictures of the keys held at that tick and one picture of the
// computer's show, each saying whose it is, and the face seen is the one on top (of two faces,
// the one with the smaller index).
//
// It records what it finds instead of failing at once: a slot cannot end the test function,
// and the first few findings say more together than the first alone.
class RoundInvariants {
public:
    RoundInvariants(GameWindow& window, const KeyStateSource& keys) : window_(window), keys_(keys) {
        QObject::connect(window.startButton, &QPushButton::clicked, &receiver_, [this] {
            roundStarted_ = true;
            buttonMayBeBack_ = false; // a tie is a round that has just ended
            keyTick_.reset();
            check("start button click");
        });
        QObject::connect(window.fingerTurnTimer, &ControlTimer::timeout, &receiver_, [this] {
            turnTicked(true);
            check("finger turn tick");
        });
        QObject::connect(window.faceTurnTimer, &ControlTimer::timeout, &receiver_, [this] {
            turnTicked(false);
            check("face turn tick");
        });
        QObject::connect(window.startButtonTimer, &ControlTimer::timeout, &receiver_, [this] {
            buttonMayBeBack_ = !turnRunning();
            // The other side of the rule: a round that is over never keeps the button away.
            if (buttonMayBeBack_ && !window_.startButton->isEnabled())
                record("start button timer tick",
                       "no turn runs, yet the start button stays disabled");
            check("start button timer tick");
        });
    }

    // Checks the rules now; the moment names the handler or step just done.
    void check(const char* moment) {
        ++checks_;
        if (window_.fingerTurnTimer->isEnabled() && window_.faceTurnTimer->isEnabled())
            record(moment, "both turn timers are enabled");
        if (window_.startButton->isEnabled() && turnRunning())
            record(moment, "the start button is enabled while a turn runs");
        else if (window_.startButton->isEnabled() && !buttonMayBeBack_)
            record(moment, "the start button is back before its timer has ticked");
        if (roundStarted_) {
            if (!holdsOneDigit(window_.playerDigitBox->text()))
                record(moment, "the player's box does not hold one digit");
            if (!holdsOneDigit(window_.computerDigitBox->text()))
                record(moment, "the computer's box does not hold one digit");
        }
        const QString call = window_.callLabel->caption();
        if (!call.isEmpty() && call != QStringLiteral("あっちむいて") &&
            call != QStringLiteral("ホイ!"))
            record(moment, "the call is none of its three texts");
        const QString role = window_.roleLabel->caption();
        if (!role.isEmpty() && role != QStringLiteral("指") && role != QStringLiteral("顔"))
            record(moment, "the role is none of its three texts");
        checkBoard(moment, call == QStringLiteral("ホイ!"));
    }

    const QStringList& violations() const { return violations_; }
    long checks() const { return checks_; }

private:
    static constexpr qsizetype kViolationsKept = 20;

    // What the tick that ended a turn left on the board.
    struct KeyTick {
        bool fingerTurn;
        QList<const PictureBox*> playerPictures; // of the keys held then
    };

    void turnTicked(bool fingerTurn) {
        const ControlTimer* timer = fingerTurn ? window_.fingerTurnTimer : window_.faceTurnTimer;
        if (timer->isEnabled())
            return; // the turn waits on
        // The player's picture of each arrow key: the hand pointing that way in a finger turn, the
        // face turned that way in a face turn.
        struct KeyPictures {
            int key;
            const char* hand;
            const char* face;
        };
        static constexpr KeyPictures kPicturesOfKeys[] = {{kLeftArrowKey, "I2(0)", "I1(1)"},
                                                          {kUpArrowKey, "I2(1)", "I1(3)"},
                                                          {kRightArrowKey, "I2(2)", "I1(0)"},
                                                          {kDownArrowKey, "I2(3)", "I1(2)"}};
        KeyTick tick{fingerTurn, {}};
        for (const KeyPictures& key : kPicturesOfKeys)
            if (isKeyHeld(keys_, key.key))
                tick.playerPictures.append(window_.findChild<const PictureBox*>(
                    QString::fromLatin1(fingerTurn ? key.hand : key.face)));
        keyTick_ = tick;
    }

    template <std::size_t N>
    static QList<const PictureBox*> shown(const std::array<PictureBox*, N>& pictures) {
        QList<const PictureBox*> visible;
        for (const PictureBox* picture : pictures)
            if (!picture->isHidden())
                visible.append(picture);
        return visible;
    }

    void checkBoard(const char* moment, bool hoi) {
        const QList<const PictureBox*> faces = shown(window_.faces), hands = shown(window_.hands);
        if (!hoi) {
            if (faces != QList<const PictureBox*>{window_.faces[FaceFront]} || !hands.isEmpty())
                record(moment, "before 「ホイ!」 more than the front face shows");
            return;
        }
        if (!keyTick_) {
            record(moment, "「ホイ!」 is called, yet no turn ended");
            return;
        }
        const QList<const PictureBox*>& player = keyTick_->fingerTurn ? hands : faces;
        const QList<const PictureBox*>& computer = keyTick_->fingerTurn ? faces : hands;
        if (QSet(player.begin(), player.end()) !=
            QSet(keyTick_->playerPictures.begin(), keyTick_->playerPictures.end()))
            record(moment, "the player's pictures are not those of the keys held at 「ホイ!」");
        if (computer.size() != 1 || computer.front() == window_.faces[FaceFront])
            record(moment, "not exactly one picture of the computer's shows");
        for (const PictureBox* picture : player)
            if (picture->accessibleDescription() != QStringLiteral("あなた"))
                record(moment, "a picture of the player's does not say it is theirs");
        for (const PictureBox* picture : computer)
            if (picture->accessibleDescription() != QStringLiteral("コンピューター"))
                record(moment, "a picture of the computer's does not say it is its");
        // The faces are in index order, so the first shown is the one that lies on top.
        const QPoint faceBoxCentre = window_.faces[FaceFront]->geometry().center();
        if (!faces.isEmpty() && window_.centralWidget()->childAt(faceBoxCentre) != faces.front())
            record(moment, "the face seen is not the one on top");
    }

    bool turnRunning() const {
        return window_.fingerTurnTimer->isEnabled() || window_.faceTurnTimer->isEnabled();
    }

    static bool holdsOneDigit(const QString& text) {
        return text.size() == 1 && text[0] >= u'0' && text[0] <= u'9';
    }

    void record(const char* moment, const char* broken) {
        if (violations_.size() >= kViolationsKept)
            return;
        violations_.append(QStringLiteral("check %1, after %2: %3 [finger turn %4, face turn %5, "
                                          "button timer %6, button %7, player \"%8\", "
                                          "computer \"%9\", call \"%10\", role \"%11\", "
                                          "pictures %12]")
                               .arg(checks_)
                               .arg(QString::fromUtf8(moment), QString::fromUtf8(broken))
                               .arg(onOff(window_.fingerTurnTimer->isEnabled()),
                                    onOff(window_.faceTurnTimer->isEnabled()),
                                    onOff(window_.startButtonTimer->isEnabled()),
                                    onOff(window_.startButton->isEnabled()))
                               .arg(window_.playerDigitBox->text(),
                                    window_.computerDigitBox->text(), window_.callLabel->caption(),
                                    window_.roleLabel->caption())
                               .arg(shownNames()));
    }

    QString shownNames() const {
        QStringList names;
        for (const PictureBox* picture : window_.findChildren<PictureBox*>())
            if (!picture->isHidden())
                names.append(picture->objectName());
        return names.join(QLatin1Char(' '));
    }

    static QString onOff(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }

    GameWindow& window_;
    const KeyStateSource& keys_;
    std::optional<KeyTick> keyTick_; // from the tick that ended the turn to the next round start
    QObject receiver_;               // owns the connections: they end with this watcher
    bool roundStarted_ = false;
    bool buttonMayBeBack_ = true; // the window opens idle, its button ready
    long checks_ = 0;
    QStringList violations_;
};
