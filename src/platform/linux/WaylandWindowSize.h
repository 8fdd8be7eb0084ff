#pragma once

class QWidget;

// Keeps a shown window of fixed size at its size on Wayland, where Qt's own title bar offers to
// maximise any window and a compositor may maximise it or fill the screen with it of its own
// accord: the window is restored at once, and keeps its size from then on as before; so is a
// window whose edge is dragged. Does nothing on other platforms.
void keepSizeOnWayland(QWidget* window);
