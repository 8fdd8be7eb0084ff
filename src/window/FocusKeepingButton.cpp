#include "FocusKeepingButton.h"

#include "DrawnOnce.h"

#include <QEvent>
#include <QStyleOptionButton>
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
    if (changesTheLook(event))
        looks_.clear();
    QPushButton::changeEvent(event);
    if (event->type() != QEvent::EnabledChange || !isEnabled())
        return;
    if (std::exchange(tookFocusAway_, false) && !window()->focusWidget())
        setFocus(Qt::OtherFocusReason);
}

void FocusKeepingButton::paintEvent(QPaintEvent*) {
    QStyleOptionButton option;
    initStyleOption(&option);
    QPainter painter(this);
    const qreal scale = drawnScale(painter);
    QImage& look = looks_[int(option.state)];
    if (look.size() != size() * scale || look.devicePixelRatio() != scale) {
        // Drawn as QPushButton draws itself.
        look = blankLook(size(), scale);
        QPainter drawing(&look);
        drawing.setFont(font());
        style()->drawControl(QStyle::CE_PushButton, &option, &drawing, this);
    }
    painter.drawImage(QPoint(0, 0), look);
}
