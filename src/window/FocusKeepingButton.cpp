#include "FocusKeepingButton.h"

#include <QEvent>
#include <utility>

FocusKeepingButton::FocusKeepingButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

bool FocusKeepingButton::focusNextPrevChild(bool next) {
    // A disabled button asks this only while Qt disables it with the focus still in it; no
    // next control found, Qt clears the focus.
    if (!isEnabled()) {
        tookFocusAway_ = true;
        return false;
    }
    return QPushButton::focusNextPrevChild(next);
}

void FocusKeepingButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() != QEvent::EnabledChange || !isEnabled())
        return;
    if (std::exchange(tookFocusAway_, false) && !window()->focusWidget())
        setFocus(Qt::OtherFocusReason);
}
