#pragma once

#include <QBasicTimer>
#include <QObject>

// One of the window's timer controls: it is enabled and disabled like any other control, and
// ticks every millisecond while it is enabled. Unlike a QTimer, whoever drives it may also put
// it to rest while nothing its ticks read can change: a resting timer is still enabled, and says
// so, but delivers no ticks until it is woken.
class ControlTimer : public QObject {
    Q_OBJECT
public:
    ControlTimer(const char* name, bool enabled, QObject* parent);

    bool isEnabled() const { return enabled_; }
    // Enabling starts the ticks and disabling stops them, also from inside a tick. Enabling a
    // timer that is enabled already leaves it as it is.
    void setEnabled(bool enabled);

    int interval() const { return kIntervalMilliseconds; }

    // Stops the ticks of an enabled timer until wake().
    void rest();
    bool isResting() const { return enabled_ && !ticks_.isActive(); }
    // A resting timer ticks at once, through the event loop, and then at its interval again;
    // a ticking or disabled one is left as it is.
    void wake();

Q_SIGNALS:
    void timeout();
    void enabledChanged(bool enabled);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    static constexpr int kIntervalMilliseconds = 1;

    QBasicTimer ticks_;
    bool enabled_ = false;
    bool wokenAtOnce_ = false; // the next tick is a woken one, due at once
};
