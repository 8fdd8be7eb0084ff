#include "PictureBox.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace {

// A screen reader speaks a picture as a graphic with its name ("顔：右向き"), not as an
// anonymous pane.
QAccessibleInterface* accessibleGraphic(const QString& className, QObject* object) {
    if (className == QLatin1String("PictureBox") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

PictureBox::PictureBox(const QImage& picture, const QRect& box, QWidget* parent)
    : QWidget(parent), picture_(picture.convertToFormat(QImage::Format_RGB32)) {
    setGeometry(box);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    static const bool accessible = (QAccessible::installFactory(accessibleGraphic), true);
    Q_UNUSED(accessible);
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // No SmoothPixmapTransform: the raster engine then samples the nearest picture pixel for
    // every device pixel, which keeps the art's hard edges.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), picture_);
}
