#pragma once

#include <QPointF>
#include <optional>

// How far a finger, or the mouse with its button held, must slide along its main axis before
// the slide stands for an arrow key: a few millimetres, further than a finger wanders while it
// taps, in the window's own pixels.
inline constexpr qreal kSlideThreshold = 12;

// The arrow key (its virtual-key code) that a slide from one point to another stands for: the
// direction of its main axis, once it has gone past the threshold along that axis; none before.
// A slide as far across as down goes across.
std::optional<int> arrowForSlide(QPointF from, QPointF to);
