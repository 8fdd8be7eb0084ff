#pragma once

#include "ChildProcess.h"
#include "XConnection.h"

#include <optional>
#include <span>

// A program's window once it has shown its first frame.
struct ShownWindow {
    Window window = 0;
    Box box; // on the screen
    double startupMilliseconds = 0;
};

// Waits for the program's top-level window to be mapped and drawn. The start-up time runs
// from the program's start to the moment the driver read the first drawing in that window
// from the X server. Call discardPending() before starting the program.
ShownWindow waitForFirstFrame(XConnection& x, ChildProcess& program);

// Reads events, and so keeps the X server's queue short, until the deadline.
void drainUntil(XConnection& x, Clock::time_point deadline);

// Waits until nothing has been drawn for `quiet`; false if the deadline came first.
bool waitForQuiet(XConnection& x, Clock::duration quiet, Clock::duration atMost);

// Presses a key and answers the milliseconds until the first drawing inside `window`, outside
// every `ignored` box, reached the X server; nothing if none came within `atMost`.
std::optional<double> pressAndTimeDrawing(XConnection& x, KeySym key, const Box& window,
                                          std::span<const Box> ignored, Clock::duration atMost);

// A tap as the window saw it: whether it drew anything, and how long the key was held as the
// driver sent it.
struct TapSeen {
    bool drawn = false;
    double heldMilliseconds = 0;
};

// Presses a key, releases it after `hold`, and watches the window for drawing until `atMost`
// after the press.
TapSeen tapAndSeeDrawing(XConnection& x, KeySym key, Clock::duration hold, const Box& window,
                         Clock::duration atMost);
