#pragma once

#include <QLabel>

// A label that takes the size of its caption on one line whenever the caption is set. It
// grows from a fixed point: its left edge, or its centre so that a long call stays on screen.
class AutoSizeLabel : public QLabel {
    Q_OBJECT
public:
    enum class Anchor { Left, Centre };

    // startRect is the label's place and size before any caption is set.
    AutoSizeLabel(const QRect& startRect, Anchor anchor, QWidget* parent);

    void setCaption(const QString& caption);
    QString caption() const { return text(); }

private:
    Anchor anchor_;
    double anchorX_; // the left edge or the centre, in logical pixels
};
