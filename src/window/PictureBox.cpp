#include "PictureBox.h"

#include "DrawnOnce.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace {

QAccessibleInterface* accessibleGraphic(const QString& className, QObject* object) {
    if (className == QLatin1String("PictureBox") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

void PictureBox::installAccessibility() {
    QAccessible::installFactory(accessibleGraphic);
}

PictureBox::PictureBox(const QImage& picture, const QRect& box, QWidget* parent)
    : QWidget(parent), picture_(picture.convertToFormat(QImage::Format_RGB32)) {
    setGeometry(box);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

QString PictureBox::ownerName(Owner owner) {
    return owner == Owner::Computer ? QStringLiteral("コンピューター") : QStringLiteral("あなた");
}

void PictureBox::showAs(Owner owner) {
    if (const QString name = ownerName(owner); accessibleDescription() != name)
        setAccessibleDescription(name);
    setVisible(true);
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Stretched once for the box's size and the scale it is drawn at, then copied at every paint.
    const qreal scale = drawnScale(painter);
    if (stretched_.size() != size() * scale || stretched_.devicePixelRatio() != scale) {
        stretched_ = QImage(size() * scale, QImage::Format_RGB32);
        stretched_.setDevicePixelRatio(scale);
        QPainter stretching(&stretched_);
        // No SmoothPixmapTransform: the raster engine then samples the nearest picture pixel
        // for every device pixel, which keeps the art's hard edges.
        stretching.setRenderHint(QPainter::SmoothPixmapTransform, false);
        stretching.drawImage(rect(), picture_);
    }
    painter.drawImage(QPoint(0, 0), stretched_);
}
