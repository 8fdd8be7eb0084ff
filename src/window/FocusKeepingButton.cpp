#include "FocusKeepingButton.h"

#include <QEvent>
#include <QPaintEngine>
#include <QPainter>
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
    const QEvent::Type type = event->type();
    if (type == QEvent::PaletteChange || type == QEvent::StyleChange ||
        type == QEvent::FontChange || type == QEvent::LanguageChange)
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
    // The scale of what the painter really draws on: the window's, or an image the button is
    // rendered into.
    const qreal scale = painter.paintEngine()->paintDevice()->devicePixelRatioF();
    QImage& look = looks_[int(option.state)];
    if (look.size() != size() * scale || look.devicePixelRatio() != scale) {
        // Drawn as QPushButton draws itself, on nothing, so that what lies under it shows.
        look = QImage(size() * scale, QImage::Format_ARGB32_Premultiplied);
        look.setDevicePixelRatio(scale);
        look.fill(Qt::transparent);
        QPainter drawing(&look);
        drawing.setFont(font());
        style()->drawControl(QStyle::CE_PushButton, &option, &drawing, this);
    }
    painter.drawImage(QPoint(0, 0), look);
}
