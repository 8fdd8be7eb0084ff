#pragma once

#include "window/Form1.h"

#include <QObject>
#include <QStringList>

// The rules every state of a round keeps, checked right after each handler of the game: the
// start button's click and every tick of T1, T2 and T3. It listens to the same signals as the
// game; made after the game, its slots are connected later and so run after the game's.
//
// It records what it finds instead of failing at once: a slot cannot end the test function,
// and the first few findings say more together than the first alone.
class RoundInvariants {
public:
    explicit RoundInvariants(Form1& form) : form_(form) {
        QObject::connect(form.C1, &QPushButton::clicked, &receiver_, [this] {
            roundStarted_ = true;
            buttonMayBeBack_ = false; // a tie is a round that has just ended
            check("C1 click");
        });
        QObject::connect(form.T1, &QTimer::timeout, &receiver_, [this] { check("T1 tick"); });
        QObject::connect(form.T2, &QTimer::timeout, &receiver_, [this] { check("T2 tick"); });
        QObject::connect(form.T3, &QTimer::timeout, &receiver_, [this] {
            buttonMayBeBack_ = !turnRunning();
            // The other side of the rule: a round that is over never keeps the button away.
            if (buttonMayBeBack_ && !form_.C1->isEnabled())
                record("T3 tick", "no turn runs, yet the start button stays disabled");
            check("T3 tick");
        });
    }

    // Checks the rules now; the moment names the handler or step just done.
    void check(const char* moment) {
        ++checks_;
        if (form_.T1->isEnabled() && form_.T2->isEnabled())
            record(moment, "both turn timers are enabled");
        if (form_.C1->isEnabled() && turnRunning())
            record(moment, "the start button is enabled while a turn runs");
        else if (form_.C1->isEnabled() && !buttonMayBeBack_)
            record(moment, "the start button is back before T3 has ticked");
        if (roundStarted_) {
            if (!holdsOneDigit(form_.Text1->text()))
                record(moment, "the player's box does not hold one digit");
            if (!holdsOneDigit(form_.Text2->text()))
                record(moment, "the computer's box does not hold one digit");
        }
        const QString call = form_.L1->caption();
        if (!call.isEmpty() && call != QStringLiteral("あっちむいて") &&
            call != QStringLiteral("ホイ!"))
            record(moment, "the call is none of its three texts");
        const QString role = form_.L2->caption();
        if (!role.isEmpty() && role != QStringLiteral("指") && role != QStringLiteral("顔"))
            record(moment, "the role is none of its three texts");
    }

    const QStringList& violations() const { return violations_; }
    long checks() const { return checks_; }

private:
    static constexpr qsizetype kViolationsKept = 20;

    bool turnRunning() const { return form_.T1->isEnabled() || form_.T2->isEnabled(); }

    static bool holdsOneDigit(const QString& text) {
        return text.size() == 1 && text[0] >= u'0' && text[0] <= u'9';
    }

    void record(const char* moment, const char* broken) {
        if (violations_.size() >= kViolationsKept)
            return;
        violations_.append(QStringLiteral("check %1, after %2: %3 [T1 %4, T2 %5, T3 %6, C1 %7, "
                                          "Text1 \"%8\", Text2 \"%9\", L1 \"%10\", L2 \"%11\"]")
                               .arg(checks_)
                               .arg(QString::fromUtf8(moment), QString::fromUtf8(broken))
                               .arg(onOff(form_.T1->isEnabled()), onOff(form_.T2->isEnabled()),
                                    onOff(form_.T3->isEnabled()), onOff(form_.C1->isEnabled()))
                               .arg(form_.Text1->text(), form_.Text2->text(), form_.L1->caption(),
                                    form_.L2->caption()));
    }

    static QString onOff(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }

    Form1& form_;
    QObject receiver_; // owns the connections: they end with this watcher
    bool roundStarted_ = false;
    bool buttonMayBeBack_ = true; // the window opens idle, its button ready
    long checks_ = 0;
    QStringList violations_;
};
