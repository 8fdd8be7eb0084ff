#include "NumberBox.h"

#include <QFocusEvent>
#include <QMouseEvent>

void NumberBox::focusInEvent(QFocusEvent* event) {
    const bool tabbed =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (!tabbed || !text().isEmpty()) {
        QLineEdit::focusInEvent(event);
        return;
    }
    // The line edit selects on a Tab focus alone; any other reason draws the same focus frame.
    QFocusEvent untabbed(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&untabbed);
}

void NumberBox::mouseMoveEvent(QMouseEvent* event) {
    event->ignore();
}
