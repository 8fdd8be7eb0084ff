#include "SlideDirection.h"

#include "VirtualKeys.h"

#include <QtMath>

std::optional<int> arrowForSlide(QPointF from, QPointF to) {
    const QPointF slid = to - from;
    const qreal across = qAbs(slid.x()), down = qAbs(slid.y());
    if (qMax(across, down) <= kSlideThreshold)
        return std::nullopt;
    if (across >= down)
        return slid.x() > 0 ? kRightArrowKey : kLeftArrowKey;
    return slid.y() > 0 ? kDownArrowKey : kUpArrowKey;
}
