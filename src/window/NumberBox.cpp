#include "NumberBox.h"

#include <QFocusEvent>
#include <QPaintEvent>
#include <utility>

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

void NumberBox::repaintWholeAfterPartialPaints() {
    repaintsWhole_ = true;
}

void NumberBox::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!repaintsWhole_)
        return;
    // A paint of a part asks once for the whole box. Should the answer come in part too (a box
    // partly covered), it is left at that, or the box would ask for ever.
    const bool answersTheAsking = std::exchange(wholeAskedFor_, false);
    if (event->rect() != rect() && !answersTheAsking) {
        wholeAskedFor_ = true;
        update();
    }
}
