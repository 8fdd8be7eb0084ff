#pragma once

#include "Box.h"
#include "Clock.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// Something the driver saw happen on the X server, with the moment it read it off the socket.
struct ScreenEvent {
    enum class Kind { Mapped, Drawn };
    Kind kind = Kind::Drawn;
    Window window = 0; // Mapped: the top-level window that was mapped
    Box area;          // Drawn: the rectangle drawn, in screen coordinates
    Clock::time_point readAt;
};

// The driver's own connection to the private X server. It watches the whole screen with one
// XDamage object on the root window: with no compositor every window draws into the screen,
// so this sees a program's very first frame without having to find its window first. It
// also hears every top-level window being mapped, sends keys with XTest and reads pixels.
class XConnection {
public:
    explicit XConnection(const std::string& displayName);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    // The next event, or nothing once the deadline has passed.
    std::optional<ScreenEvent> next(Clock::time_point deadline);

    // Forgets every event so far, after a round trip, so the next event is one caused later.
    void discardPending();

    Box windowBox(Window window);
    void focus(Window window);
    // Send a key's press or release with XTest and answer the moment just before it was sent.
    Clock::time_point pressKey(KeySym key);
    Clock::time_point releaseKey(KeySym key);

    // The screen's pixel values in an area, row by row.
    std::vector<unsigned long> pixels(const Box& area);

private:
    void readQueuedEvents(Clock::time_point readAt);
    KeyCode keyCode(KeySym key);

    Display* display_ = nullptr;
    Window root_ = 0;
    int damageEventBase_ = 0;
    Damage damage_ = 0;
    std::deque<ScreenEvent> events_;
};
