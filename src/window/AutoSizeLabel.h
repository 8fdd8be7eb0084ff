#pragma once

#include <QHash>
#include <QImage>
#include <QLabel>

// A label that takes the size of its caption on one line whenever the caption is set. It
// grows from a fixed point: its left edge, or its centre so that a long call stays on screen.
//
// A label shows one of a few captions over and over, so each caption is laid out and drawn
// once, the first time it is needed or when it is prepared, and then copied onto the screen:
// the call's large glyphs take longer to lay out and blend than to copy.
class AutoSizeLabel : public QLabel {
    Q_OBJECT
public:
    enum class Anchor { Left, Centre };

    // startRect is the label's place and size before any caption is set.
    AutoSizeLabel(const QRect& startRect, Anchor anchor, QWidget* parent);

    void setCaption(const QString& caption);
    QString caption() const { return text(); }

    // Lays out and draws a caption ahead of its being set, so that setting it costs a copy.
    void prepareCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A caption as the label draws it: the label's background, the text in its font and
    // colour, at the screen's scale; and its width in logical pixels.
    struct DrawnCaption {
        QImage image;
        int width = 0;
    };
    // At the scale of the device it is drawn on (the screen's, or an image's).
    const DrawnCaption& drawn(const QString& caption, qreal scale);

    Anchor anchor_;
    double anchorX_; // the left edge or the centre, in logical pixels
    QHash<QString, DrawnCaption> drawnCaptions_;
};
