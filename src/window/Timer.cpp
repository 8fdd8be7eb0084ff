#include "Timer.h"

#include <QTimerEvent>

Timer::Timer(const char* name, bool enabled, QObject* parent) : QObject(parent) {
    setObjectName(QString::fromLatin1(name));
    setEnabled(enabled);
}

void Timer::setEnabled(bool enabled) {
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

void Timer::rest() {
    ticks_.stop();
}

void Timer::wake() {
    if (!isResting())
        return;
    wokenAtOnce_ = true;
    ticks_.start(0, Qt::PreciseTimer, this);
}

void Timer::timerEvent(QTimerEvent* event) {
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
