#include "ControlTimer.h"

ControlTimer::ControlTimer(const char* name, bool enabled, QObject* parent)
    : QObject(parent), enabled_(enabled) {
    setObjectName(QString::fromLatin1(name));
}

void ControlTimer::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled)
        tickDue_ = false;
}

void ControlTimer::tickSoon() {
    if (!enabled_ || tickDue_)
        return;
    tickDue_ = true;
    QMetaObject::invokeMethod(this, &ControlTimer::deliverDueTick, Qt::QueuedConnection);
}

void ControlTimer::deliverDueTick() {
    // Disabling dropped the tick; one asked for again since comes once, with the first call.
    if (!tickDue_)
        return;
    tickDue_ = false;
    Q_EMIT timeout();
}
