#include "AutoSizeLabel.h"

#include "DrawnOnce.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <cmath>

AutoSizeLabel::AutoSizeLabel(const QRect& startRect, Anchor anchor, QWidget* parent)
    : QLabel(parent), anchor_(anchor),
      anchorX_(anchor == Anchor::Left ? startRect.left()
                                      : startRect.left() + startRect.width() / 2.0) {
    setGeometry(startRect);
    setAlignment((anchor == Anchor::Left ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
}

void AutoSizeLabel::setCaption(const QString& caption) {
    // Every turn tick sets the role again; only a change needs new geometry.
    if (caption == text())
        return;
    const int width = drawn(caption, devicePixelRatioF()).width;
    setText(caption);
    setAccessibleDescription(caption);
    const double left = anchor_ == Anchor::Left ? anchorX_ : anchorX_ - width / 2.0;
    setGeometry(static_cast<int>(std::lround(left)), y(), width, fontMetrics().height());
}

void AutoSizeLabel::prepareCaption(const QString& caption) {
    drawn(caption, devicePixelRatioF());
}

const AutoSizeLabel::DrawnCaption& AutoSizeLabel::drawn(const QString& caption, qreal scale) {
    DrawnCaption& drawing = drawnCaptions_[caption];
    if (!drawing.image.isNull() && drawing.image.devicePixelRatio() == scale)
        return drawing;
    const QFontMetrics metrics(font());
    drawing.width = metrics.horizontalAdvance(caption);
    const QRect box(0, 0, drawing.width, metrics.height());
    // As QLabel draws a one-line plain caption that fills the label, and no more: what lies
    // under the label shows through it (the call's last line reaches over the start button).
    drawing.image = blankLook(box.size(), scale);
    QPainter painter(&drawing.image);
    painter.setFont(font());
    style()->drawItemText(&painter, box, int(alignment()) | Qt::TextForceLeftToRight, palette(),
                          isEnabled(), caption, foregroundRole());
    return drawing;
}

void AutoSizeLabel::paintEvent(QPaintEvent*) {
    if (text().isEmpty())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), drawn(text(), drawnScale(painter)).image);
}

void AutoSizeLabel::changeEvent(QEvent* event) {
    if (changesTheLook(event) || event->type() == QEvent::EnabledChange)
        drawnCaptions_.clear();
    QLabel::changeEvent(event);
}
