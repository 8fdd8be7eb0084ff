#include "ControlTimer.h"

#include <QTimerEvent>

ControlTimer::ControlTimer(const char* name, bool enabled, QObject* parent) : QObject(parent) {
    setObjectName(QString::fromLatin1(name));
    setEnabled(enabled);
}

void ControlTimer::setEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    wokenAtOnce_ = false;
    if (enabled)
        ticks_.start(kIntervalMilliseconds, Qt::PreciseTimer, this);
    else
        ticks_.stop();
    Q_EMIT enabledChanged(enabled);
}

void ControlTimer::rest() {
    ticks_.stop();
}

void ControlTimer::wake() {
    if (!isResting())
        return;
    wokenAtOnce_ = true;
    ticks_.start(0, Qt::PreciseTimer, this);
}

void ControlTimer::timerEvent(QTimerEvent* event) {
    if (event->timerId() != ticks_.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    if (wokenAtOnce_) {
        wokenAtOnce_ = false;
        ticks_.start(kIntervalMilliseconds, Qt::PreciseTimer, this);
    }
    Q_EMIT timeout();
}
