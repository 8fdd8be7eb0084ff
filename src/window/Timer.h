#pragma once

#include <QTimer>

// A timer that is switched on and off like a control: enabling a running timer leaves its
// rhythm alone instead of restarting it.
class Timer : public QTimer {
    Q_OBJECT
public:
    Timer(const char* name, bool enabled, QObject* parent) : QTimer(parent) {
        setObjectName(QString::fromLatin1(name));
        setTimerType(Qt::PreciseTimer);
        setInterval(1);
        setEnabled(enabled);
    }

    bool isEnabled() const { return isActive(); }

    void setEnabled(bool enabled) {
        if (enabled && !isActive())
            start();
        else if (!enabled && isActive())
            stop();
    }
};
