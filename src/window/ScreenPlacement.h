#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Where a window of the given place and size stands wholly inside the screen's available area:
// its own place wherever that fits, else moved just enough to fit, each way on its own. A
// window wider or taller than the area goes to the area's left or top edge, so that its title
// bar and its top left stay in reach.
QPoint placeWithin(const QRect& window, const QRect& available);

// Puts a top-level window that is about to be shown at its place, or as near to it as it is
// seen whole, on the screen under that place. A window manager's frame is known only once the
// window is shown: the window is placed again, once, when it is.
void placeOnScreen(QWidget* window, const QPoint& place);
