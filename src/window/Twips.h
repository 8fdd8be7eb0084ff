#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

// Places and sizes in this window are written in twips (1/1440 inch), as the layout was drawn.
// At 96 dpi fifteen twips make one logical pixel; Qt's high-DPI scaling does the rest.
namespace twips {

inline constexpr double kTwipsPerPixel = 15.0;

constexpr double toPixels(double twips) {
    return twips / kTwipsPerPixel;
}

constexpr int toWholePixels(int twips) {
    return qRound(toPixels(twips));
}

constexpr QPoint point(int left, int top) {
    return {toWholePixels(left), toWholePixels(top)};
}

constexpr QSize size(int width, int height) {
    return {toWholePixels(width), toWholePixels(height)};
}

constexpr QRect rect(int left, int top, int width, int height) {
    return {point(left, top), size(width, height)};
}

} // namespace twips
