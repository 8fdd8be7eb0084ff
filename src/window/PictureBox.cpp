#include "PictureBox.h"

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
    // No SmoothPixmapTransform: the raster engine then samples the nearest picture pixel for
    // every device pixel, which keeps the art's hard edges.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), picture_);
}
