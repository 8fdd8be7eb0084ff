/*
 * Keeps a horizontal anchor taken from the start rectangle and lays the label out around it at
 * each new caption, leaving its top edge alone.
 */
#include "AutoSizeLabel.h"

#include <QFontMetrics>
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
    // Measured in the current font, so the font must be set before the caption.
    const int width = fontMetrics().horizontalAdvance(caption);
    setText(caption);
    setAccessibleDescription(caption);
    // A centre at 215.5 and a width of 100 give 165.5, rounded to 166.
    const double left = anchor_ == Anchor::Left ? anchorX_ : anchorX_ - width / 2.0;
    setGeometry(static_cast<int>(std::lround(left)), y(), width, fontMetrics().height());
}
