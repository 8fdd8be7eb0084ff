#include "ControlTimer.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

const QEvent::Type kDueTick = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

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
    // At the priority of the repaints that earlier handlers asked for, and after them: what one
    // handler changed reaches the screen before the next handler runs.
    QCoreApplication::postEvent(this, new QEvent(kDueTick), Qt::LowEventPriority);
}

void ControlTimer::customEvent(QEvent* event) {
    // Disabling dropped the tick; one asked for again since comes once, with the first event.
    if (event->type() != kDueTick || !tickDue_)
        return;
    tickDue_ = false;
    Q_EMIT timeout();
}
