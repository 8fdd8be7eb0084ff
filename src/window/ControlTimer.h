#pragma once

#include <QObject>

// One of the window's timer controls, enabled and disabled like any other control. It keeps no
// clock: whoever drives it asks for a tick when something that tick would read may have changed,
// and an enabled timer then ticks once, on the event loop's next pass. So a window whose timers
// are enabled runs nothing while nothing changes.
class ControlTimer : public QObject {
    Q_OBJECT
public:
    ControlTimer(const char* name, bool enabled, QObject* parent);

    bool isEnabled() const { return enabled_; }
    // Also from inside the timer's own tick. Disabling drops a tick asked for and not yet come.
    void setEnabled(bool enabled);

    // An enabled timer ticks once through the event loop, never from inside the caller; asking
    // again before that tick has come asks for nothing more. A disabled timer does not tick.
    void tickSoon();
    bool isTickDue() const { return tickDue_; }

Q_SIGNALS:
    void timeout();

protected:
    void customEvent(QEvent* event) override;

private:
    bool enabled_ = false;
    bool tickDue_ = false;
};
