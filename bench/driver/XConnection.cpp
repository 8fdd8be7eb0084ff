/*
 * Holds the connection to the X server, turns what it reports into ScreenEvents stamped with their
 * reading time, and sends key events through XTEST. Events go from the socket to Xlib's queue and
 * from there to events_, from which next() hands them out in order. Drawing is watched on the root
 * window through DAMAGE, so a Drawn event has an area on the screen but names no window.
 * discardPending() empties both queues, so that a measurement starts without older events.
 */
#include "XConnection.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <cerrno>
#include <ctime>
#include <poll.h>
#include <stdexcept>

namespace {

// A window may be gone by the time the driver asks about it (a program that ended); that is
// no reason to stop the benchmark, which Xlib's default handler would do.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

XConnection::XConnection(const std::string& displayName) {
    display_ = XOpenDisplay(displayName.c_str());
    if (!display_)
        throw std::runtime_error("cannot connect to the X server " + displayName);
    // Xlib keeps one error handler for the whole process, not one for each connection. A broken
    // connection does not come here; Xlib has a separate handler for that.
    XSetErrorHandler(ignoreXError);
    root_ = DefaultRootWindow(display_);

    int damageErrorBase = 0;
    // The server assigns the extension's event numbers at run time; readQueuedEvents() needs this
    // base to recognise damage events.
    if (!XDamageQueryExtension(display_, &damageEventBase_, &damageErrorBase))
        throw std::runtime_error("the X server has no DAMAGE extension");
    int xtestEvent = 0, xtestError = 0, xtestMajor = 0, xtestMinor = 0;
    if (!XTestQueryExtension(display_, &xtestEvent, &xtestError, &xtestMajor, &xtestMinor))
        throw std::runtime_error("the X server has no XTEST extension");

    // On the root window this mask reports the mapping of its direct children only, not of windows
    // nested inside them.
    XSelectInput(display_, root_, SubstructureNotifyMask);
    // Raw rectangles: one event for every drawing, without the driver acknowledging any.
    damage_ = XDamageCreate(display_, root_, XDamageReportRawRectangles);

    // The pointer rests in the far corner, away from every window, so that no control is
    // drawn hovered.
    const int screen = DefaultScreen(display_);
    XWarpPointer(display_, 0, root_, 0, 0, 0, 0, DisplayWidth(display_, screen) - 1,
                 DisplayHeight(display_, screen) - 1);
    // Waits until the server has handled the requests above, so drawing is being reported before
    // any program starts.
    XSync(display_, False);
}

XConnection::~XConnection() {
    XDamageDestroy(display_, damage_);
    XCloseDisplay(display_);
}

void XConnection::readQueuedEvents(Clock::time_point readAt) {
    // QueuedAlready counts only what Xlib holds in memory, so XNextEvent cannot block here. The
    // whole batch shares one readAt, and events of other kinds are dropped.
    while (XEventsQueued(display_, QueuedAlready) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == MapNotify && event.xmap.event == root_) {
            events_.push_back({ScreenEvent::Kind::Mapped, event.xmap.window, {}, readAt});
        } else if (event.type == damageEventBase_ + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            const Box area{damage.area.x, damage.area.y, damage.area.width, damage.area.height};
            events_.push_back({ScreenEvent::Kind::Drawn, 0, area, readAt});
        }
    }
}

std::optional<ScreenEvent> XConnection::next(Clock::time_point deadline) {
    for (;;) {
        if (!events_.empty()) {
            const ScreenEvent event = events_.front();
            events_.pop_front();
            return event;
        }
        // A call that waits for a reply, such as XSync or the ones in windowBox(), may have put
        // events in Xlib's queue. The socket would then show nothing, and sleeping on it would
        // delay them.
        if (XEventsQueued(display_, QueuedAlready) == 0) {
            const Clock::time_point now = Clock::now();
            if (now >= deadline)
                return std::nullopt;
            // ppoll, not poll: the waits that matter here are shorter than a millisecond.
            const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - now);
            // Split into whole seconds and the rest: 1.5 s becomes 1 and 500000000 ns.
            const timespec timeout{static_cast<time_t>(wait.count() / 1000000000),
                                   static_cast<long>(wait.count() % 1000000000)};
            pollfd socket{ConnectionNumber(display_), POLLIN, 0};
            const int ready = ppoll(&socket, 1, &timeout, nullptr);
            if (ready < 0 && errno != EINTR)
                throw std::runtime_error("lost the X server");
            // After a timeout or a signal the top of the loop looks at the clock again, so a
            // signal does not cut the wait short.
            if (ready <= 0)
                continue;
        }
        // The moment the bytes are there is the moment this event counts as seen.
        const Clock::time_point readAt = Clock::now();
        // Reads the socket only if the queue is empty, and does not flush requests; whoever sends
        // one has to flush it, as pressKey() does.
        XEventsQueued(display_, QueuedAfterReading);
        readQueuedEvents(readAt);
    }
}

void XConnection::discardPending() {
    // The round trip brings in whatever the server sent before its reply; without it, events still
    // on their way would survive the clearing.
    XSync(display_, False);
    XEvent event;
    while (XEventsQueued(display_, QueuedAlready) > 0)
        XNextEvent(display_, &event);
    events_.clear();
}

Box XConnection::windowBox(Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, window, &attributes))
        throw std::runtime_error("a mapped window vanished");
    int x = 0, y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent window. Translating the corner 0,0 to
    // the root gives screen coordinates, the ones damage areas come in.
    XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

void XConnection::focus(Window window) {
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    XSync(display_, False);
}

KeyCode XConnection::keyCode(KeySym key) {
    const KeyCode code = XKeysymToKeycode(display_, key);
    if (code == 0)
        throw std::runtime_error("the X server's keyboard has no key for " +
                                 std::string(XKeysymToString(key)));
    return code;
}

Clock::time_point XConnection::pressKey(KeySym key) {
    const KeyCode code = keyCode(key);
    // Taken after the key code lookup and before the sending, so a latency includes the sending
    // but not the lookup.
    const Clock::time_point sentAt = Clock::now();
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XFlush(display_);
    return sentAt;
}

Clock::time_point XConnection::releaseKey(KeySym key) {
    const KeyCode code = keyCode(key);
    const Clock::time_point sentAt = Clock::now();
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XFlush(display_);
    return sentAt;
}

std::vector<unsigned long> XConnection::pixels(const Box& area) {
    XImage* image = XGetImage(display_, root_, area.x, area.y, static_cast<unsigned>(area.width),
                              static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    if (!image)
        throw std::runtime_error("cannot read the screen");
    std::vector<unsigned long> values;
    values.reserve(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
    // Row by row from the top left: the pixel at x, y of the area has index y * width + x, so 3, 2
    // in an area 10 wide is at 23.
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x)
            values.push_back(XGetPixel(image, x, y));
    }
    XDestroyImage(image);
    return values;
}
