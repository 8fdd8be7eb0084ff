/*
 * Turns the event stream of an XConnection into waits and timings. Each function pulls events with
 * x.next(), whose empty answer means that the given time has passed. Latencies run to the event's
 * readAt, the moment its bytes were read, so work done before an event is judged does not lengthen
 * them. The two functions that press a key discard pending events first, or older drawing would be
 * taken for the answer.
 */
#include "ScreenWaits.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

using namespace std::chrono_literals;

ShownWindow waitForFirstFrame(XConnection& x, ChildProcess& program) {
    const Clock::time_point deadline = program.startedAt() + 30s;
    std::optional<ShownWindow> shown;
    for (;;) {
        // Slices of at most 100 ms let the loop notice a program that has ended long before the 30
        // s are over.
        const auto event = x.next(std::min(deadline, Clock::now() + 100ms));
        if (!event) {
            if (!program.running())
                throw std::runtime_error("the program ended before it showed a window");
            if (Clock::now() >= deadline)
                throw std::runtime_error("the program showed no window within 30 s");
            continue;
        }
        if (event->kind == ScreenEvent::Kind::Mapped && !shown) {
            // Wine maps windows of 1x1 pixels of its own (an input method's, the desktop's)
            // before the program's; no program shows itself in one.
            const Box box = x.windowBox(event->window);
            if (box.width > 1 || box.height > 1)
                shown = ShownWindow{event->window, box, 0};
        } else if (event->kind == ScreenEvent::Kind::Drawn && shown &&
                   event->area.intersects(shown->box)) {
            shown->startupMilliseconds = millisecondsBetween(program.startedAt(), event->readAt);
            return *shown;
        }
    }
}

void drainUntil(XConnection& x, Clock::time_point deadline) {
    while (x.next(deadline)) {
    }
}

bool waitForQuiet(XConnection& x, Clock::duration quiet, Clock::duration atMost) {
    const Clock::time_point deadline = Clock::now() + atMost;
    Clock::time_point quietUntil = Clock::now() + quiet;
    for (;;) {
        // The nearer limit ends the wait. With a quiet of 300 ms and an atMost of 5 s, a drawing
        // at 4.9 s moves quietUntil to 5.2 s, so the deadline comes first and the answer is false.
        const auto event = x.next(std::min(quietUntil, deadline));
        if (!event)
            return Clock::now() >= quietUntil;
        if (event->kind == ScreenEvent::Kind::Drawn)
            quietUntil = event->readAt + quiet;
    }
}

// The key is still down on return, whatever the answer; the caller has to release it, as
// Sessions::timeKey does.
std::optional<double> pressAndTimeDrawing(XConnection& x, KeySym key, const Box& window,
                                          std::span<const Box> ignored, Clock::duration atMost) {
    x.discardPending();
    const Clock::time_point sentAt = x.pressKey(key);
    const Clock::time_point deadline = sentAt + atMost;
    while (const auto event = x.next(deadline)) {
        if (event->kind != ScreenEvent::Kind::Drawn || !event->area.intersects(window))
            continue;
        // One box alone must contain the whole drawing; a drawing that spills over the edge counts
        // as the answer.
        const bool ignore = std::any_of(ignored.begin(), ignored.end(),
                                        [&](const Box& box) { return box.contains(event->area); });
        if (!ignore)
            return millisecondsBetween(sentAt, event->readAt);
    }
    return std::nullopt;
}

TapSeen tapAndSeeDrawing(XConnection& x, KeySym key, Clock::duration hold, const Box& window,
                         Clock::duration atMost) {
    x.discardPending();
    const Clock::time_point pressedAt = x.pressKey(key);
    std::optional<Clock::time_point> releasedAt;
    bool drawn = false;
    const Clock::time_point deadline = pressedAt + atMost;
    for (;;) {
        // The empty answer means "release now" the first time and "finished" the second.
        const auto event = x.next(releasedAt ? deadline : pressedAt + hold);
        if (event) {
            if (event->kind == ScreenEvent::Kind::Drawn && event->area.intersects(window))
                drawn = true;
        } else if (!releasedAt) {
            releasedAt = x.releaseKey(key);
        } else {
            return {drawn, millisecondsBetween(pressedAt, *releasedAt)};
        }
    }
}
