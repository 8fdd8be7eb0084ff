#pragma once

#include <QEvent>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>

// For controls that draw a look once and copy it at every paint after.

// The scale of what a painter really draws on: the window's, or an image the control is rendered
// into, whose scale may differ from the screen's.
inline qreal drawnScale(QPainter& painter) {
    return painter.paintEngine()->paintDevice()->devicePixelRatioF();
}

// A look drawn before is drawn anew after a change of the control's font, colours or style.
inline bool changesTheLook(const QEvent* event) {
    const QEvent::Type type = event->type();
    return type == QEvent::FontChange || type == QEvent::PaletteChange ||
           type == QEvent::StyleChange;
}

// An image to draw a look on, at a size in logical pixels and a scale: transparent, so that what
// lies under the control shows through as when it paints itself.
inline QImage blankLook(const QSize& size, qreal scale) {
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    return image;
}
