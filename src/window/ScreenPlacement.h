#pragma once

#include <QPoint>
#include <QRect>
#include <initializer_list>

class QWidget;

// Where a window of the given place and size stands inside the screen's available area: its
// own place wherever that fits, else moved just enough to fit, each way on its own. A window
// wider or taller than the area cannot be seen whole: it keeps in sight the part of it that
// matters most (inSight, from the window's top left), and otherwise stands as near the area's
// left or top edge as that allows, so that as much of its title bar as can be stays in reach.
// When even that part is too long for the area, its left or top end is kept.
QPoint placeWithin(const QRect& window, const QRect& available, const QRect& inSight);

// Puts a top-level window that is about to be shown at its place, or as near to it as it is
// seen whole, on the screen under that place; where it cannot be seen whole, the controls kept
// (children of the window) stay on the screen. A window manager's frame is known only once the
// window is shown: the window is placed again, once, when it is.
// (Each platform's folder compiles its own: a desktop's is ScreenPlacement.cpp, and in a web
// page the window stands in the page's middle instead, platform/web/WebWindowPlace.cpp.)
void placeOnScreen(QWidget* window, const QPoint& place,
                   std::initializer_list<const QWidget*> kept);
