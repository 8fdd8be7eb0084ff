#pragma once

#include "window/GameWindow.h"

#include <QObject>
#include <QStringList>

// The rules every state of a round keeps, checked right after each handler of the game: the
// start button's click and every tick of the three timers. It listens to the same signals as the
// game; made after the game, its slots are connected later and so run after the game's.
//
// It records what it finds instead of failing at once: a slot cannot end the test function,
// and the first few findings say more together than the first alone.
class RoundInvariants {
public:
    explicit RoundInvariants(GameWindow& window) : window_(window) {
        QObject::connect(window.startButton, &QPushButton::clicked, &receiver_, [this] {
            roundStarted_ = true;
            buttonMayBeBack_ = false; // a tie is a round that has just ended
            check("start button click");
        });
        QObject::connect(window.fingerTurnTimer, &ControlTimer::timeout, &receiver_,
                         [this] { check("finger turn tick"); });
        QObject::connect(window.faceTurnTimer, &ControlTimer::timeout, &receiver_,
                         [this] { check("face turn tick"); });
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
    }

    const QStringList& violations() const { return violations_; }
    long checks() const { return checks_; }

private:
    static constexpr qsizetype kViolationsKept = 20;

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
                                          "computer \"%9\", call \"%10\", role \"%11\"]")
                               .arg(checks_)
                               .arg(QString::fromUtf8(moment), QString::fromUtf8(broken))
                               .arg(onOff(window_.fingerTurnTimer->isEnabled()),
                                    onOff(window_.faceTurnTimer->isEnabled()),
                                    onOff(window_.startButtonTimer->isEnabled()),
                                    onOff(window_.startButton->isEnabled()))
                               .arg(window_.playerDigitBox->text(),
                                    window_.computerDigitBox->text(), window_.callLabel->caption(),
                                    window_.roleLabel->caption()));
    }

    static QString onOff(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }

    GameWindow& window_;
    QObject receiver_; // owns the connections: they end with this watcher
    bool roundStarted_ = false;
    bool buttonMayBeBack_ = true; // the window opens idle, its button ready
    long checks_ = 0;
    QStringList violations_;
};
