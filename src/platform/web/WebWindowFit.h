#pragma once

class QWidget;

// Scales a shown top-level window, and every window of the game with it, down to fit the page
// whole with a small margin, where the page is narrower or lower than the window; at its own
// size wherever it fits (never larger). Called again whenever the page or the window changes
// size, or the page's device pixel ratio changes, it scales the window back up as far as the
// page allows. It never scales a window below half a device pixel per window pixel: a phone's
// or a tablet's page (at a ratio of 2 or 3) fits one down to a quarter or a sixth of its size, a
// desktop browser's at a ratio of 1 to half of it.
//
// Qt draws the windows at the fitted scale itself, each pixel of its canvases a pixel of the
// screen, so that the pictures stay as crisp as on a desktop at that scale: the scale is Qt's
// own scale factor of the page's screen (as QT_SCALE_FACTOR sets it on a desktop), so that each
// window pixel is that many of the page's pixels, and each canvas pixel is one device pixel
// (the screen's device pixel ratio times the scale, per window pixel).
void fitIntoThePage(QWidget* window);
