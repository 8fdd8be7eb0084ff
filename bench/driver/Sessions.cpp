/*
 * Drives one program at a time through a fixed sequence of steps and appends what each step yields
 * to its ProgramFigures. Every session discards pending events, starts the program, waits for its
 * first frame and closes with end(), which also reads the peak memory. In game() an arrow key ends
 * a turn, so a GameBoard starts a new one before each key; bare() sends its keys to a window
 * without turns. Waits for quiet between the steps keep late drawing from being timed as the
 * answer to the next key.
 */
#include "Sessions.h"

#include "ProcessActivity.h"
#include "ScreenWaits.h"

#include <X11/keysym.h>
#include <array>
#include <chrono>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// Rounds go through all four arrows, each key its own picture.
constexpr std::array<KeySym, 4> kArrows{XK_Left, XK_Up, XK_Right, XK_Down};

// The remainder wraps around: rounds 0 to 3 give Left, Up, Right and Down, round 4 gives Left
// again.
KeySym arrow(int round) {
    return kArrows[static_cast<std::size_t>(round) % kArrows.size()];
}

// Long enough for any tick to see the key, short enough not to repeat.
constexpr auto kKeyHold = 20ms;
constexpr auto kLongHold = 50ms;

// A tap's figures for the given length, made on first use.
TapFigures& tapsOf(ProgramFigures& figures, std::size_t lengthIndex, int holdMilliseconds) {
    // The index is the length's place in options.tapMilliseconds, so later sessions of the same
    // program add to the same entry. Growing the vector may move its elements: a reference from an
    // earlier call must not be used after a call with a higher index.
    if (figures.taps.size() <= lengthIndex)
        figures.taps.resize(lengthIndex + 1);
    figures.taps[lengthIndex].holdMilliseconds = holdMilliseconds;
    return figures.taps[lengthIndex];
}

} // namespace

Sessions::Sessions(XConnection& x, ChildEnvironment environment, const Options& options)
    : x_(x), environment_(std::move(environment)), options_(options) {}

void Sessions::settle(Window window) {
    x_.focus(window);
    // The result is not looked at: a window still drawing after 5 s is measured as it is.
    waitForQuiet(x_, 300ms, 5s);
}

void Sessions::measureActivity(pid_t pid, std::vector<double>& cpuPercent,
                               std::vector<double>& wakeupsPerSecond) {
    const Clock::time_point from = Clock::now();
    const ProcessActivity before = readProcessActivity(pid);
    // Nothing is sent to the program between the two readings. The rate is taken over the time
    // that really passed, not over idleSeconds, so a driver that wakes late does not distort it.
    drainUntil(x_, from + std::chrono::seconds(options_.idleSeconds));
    const ProcessActivity after = readProcessActivity(pid);
    const double seconds = millisecondsBetween(from, Clock::now()) / 1000.0;
    const ActivityRate rate = rateBetween(before, after, seconds);
    cpuPercent.push_back(rate.cpuPercent);
    wakeupsPerSecond.push_back(rate.wakeupsPerSecond);
}

std::optional<double> Sessions::timeKey(KeySym key, const Box& window, std::span<const Box> ignored,
                                        Clock::duration hold) {
    const auto latency = pressAndTimeDrawing(x_, key, window, ignored, 1s);
    // The hold is counted from the end of the wait for drawing, not from the press. With a hold of
    // 20 ms, a key answered after 8 ms is down for about 28 ms, and one that nothing answers for
    // about 1020 ms.
    drainUntil(x_, Clock::now() + hold);
    x_.releaseKey(key);
    return latency;
}

void Sessions::end(ChildProcess& program, std::vector<double>& peakMiB) {
    // Reading the peak ends the program, so whatever needs its pid or window has to come before.
    // The figure is turned from KiB into MiB: 51200 becomes 50.0.
    peakMiB.push_back(static_cast<double>(program.endAndReadPeakKiB()) / 1024.0);
    // The X server redraws what the window covered; that must not count for the next run.
    waitForQuiet(x_, 100ms, 2s);
}

Box Sessions::startOnly(const std::vector<std::string>& command, ProgramFigures* figures) {
    x_.discardPending();
    ChildProcess program(command, environment_);
    const ShownWindow shown = waitForFirstFrame(x_, program);
    waitForQuiet(x_, 300ms, 5s);
    // end() appends to a vector; a local one lets the peak be dropped when figures is null, and
    // the program is then run only for its window's box.
    std::vector<double> peakMiB;
    end(program, peakMiB);
    if (figures) {
        figures->startupMilliseconds.push_back(shown.startupMilliseconds);
        figures->startupPeakMiB.push_back(peakMiB.front());
    }
    return shown.box;
}

void Sessions::game(const std::vector<std::string>& command, ProgramFigures& figures) {
    x_.discardPending();
    ChildProcess program(command, environment_);
    const ShownWindow shown = waitForFirstFrame(x_, program);
    figures.startupMilliseconds.push_back(shown.startupMilliseconds);
    settle(shown.window);

    GameBoard board(x_, shown.box);
    board.learnEnabledButton();
    measureActivity(program.pid(), figures.idleCpuPercent, figures.idleWakeupsPerSecond);

    figures.ties += board.startTurn();
    measureActivity(program.pid(), figures.turnCpuPercent, figures.turnWakeupsPerSecond);
    // The key that ends the long wait is timed apart: it must wake whatever rested.
    const auto afterWait = timeKey(XK_Left, shown.box, board.quietBoxes(), kLongHold);
    // A key that drew nothing within 1 s is counted and leaves no sample, so it cannot shift the
    // median. For the game, printTargets() turns any such count into a MISS.
    if (afterWait)
        figures.keyAfterWaitMilliseconds.push_back(*afterWait);
    else
        ++figures.keysUnanswered;
    if (!board.waitForButtonBack(2s))
        throw std::runtime_error("an arrow key held 50 ms did not end a turn that waited long");
    waitForQuiet(x_, 30ms, 1s);

    for (int round = 0; round < options_.keys; ++round) {
        // The arrow of the round before ended its turn, so each round needs a new one.
        figures.ties += board.startTurn();
        const auto latency = timeKey(arrow(round), shown.box, board.quietBoxes(), kKeyHold);
        if (latency)
            figures.keyToScreenMilliseconds.push_back(*latency);
        else
            ++figures.keysUnanswered;
        // The next round begins with startTurn(), so a turn that is still open here stops the run
        // with an exception. In gameTaps() a missed key is a result instead and is only counted.
        if (!board.waitForButtonBack(2s))
            throw std::runtime_error("the start button did not come back after an arrow key");
        waitForQuiet(x_, 30ms, 1s);
    }

    gameTaps(board, figures);
    end(program, figures.sessionPeakMiB);
}

void Sessions::gameTaps(GameBoard& board, ProgramFigures& figures) {
    for (std::size_t length = 0; length < options_.tapMilliseconds.size(); ++length) {
        const int milliseconds = options_.tapMilliseconds[length];
        TapFigures& taps = tapsOf(figures, length, milliseconds);
        int seen = 0;
        for (int tap = 0; tap < options_.taps; ++tap) {
            figures.ties += board.startTurn();
            const Clock::time_point pressedAt = x_.pressKey(arrow(tap));
            // The wait runs to a point counted from the press, so the driver's own delays do not
            // add up. The length really held is recorded from the two sending times.
            drainUntil(x_, pressedAt + std::chrono::milliseconds(milliseconds));
            const Clock::time_point releasedAt = x_.releaseKey(arrow(tap));
            taps.heldMilliseconds.push_back(millisecondsBetween(pressedAt, releasedAt));
            if (board.waitForButtonBack(500ms)) {
                ++seen;
                waitForQuiet(x_, 30ms, 1s);
            } else {
                // The tap went unseen and the turn is still open; it has to end before the next
                // startTurn().
                board.endTurn(arrow(tap));
            }
        }
        // One count for each session and length: if 19 of 20 taps ended their turn, 19 is added.
        // printTargets() compares the smallest count with options.taps.
        taps.seenPerSession.push_back(seen);
    }
}

void Sessions::bare(const std::vector<std::string>& command, ProgramFigures& figures) {
    x_.discardPending();
    ChildProcess program(command, environment_);
    const ShownWindow shown = waitForFirstFrame(x_, program);
    figures.startupMilliseconds.push_back(shown.startupMilliseconds);
    settle(shown.window);

    measureActivity(program.pid(), figures.idleCpuPercent, figures.idleWakeupsPerSecond);

    // The Escape that starts the game's turn, so that both wait after the same key.
    x_.pressKey(XK_Escape);
    x_.releaseKey(XK_Escape);
    waitForQuiet(x_, 30ms, 1s);
    measureActivity(program.pid(), figures.turnCpuPercent, figures.turnWakeupsPerSecond);
    // No boxes are ignored here, so any drawing that touches the window answers the key.
    const auto afterWait = timeKey(XK_Left, shown.box, {}, kLongHold);
    if (afterWait)
        figures.keyAfterWaitMilliseconds.push_back(*afterWait);
    else
        ++figures.keysUnanswered;
    waitForQuiet(x_, 30ms, 1s);

    for (int round = 0; round < options_.keys; ++round) {
        const auto latency = timeKey(arrow(round), shown.box, {}, kKeyHold);
        if (latency)
            figures.keyToScreenMilliseconds.push_back(*latency);
        else
            ++figures.keysUnanswered;
        waitForQuiet(x_, 30ms, 1s);
    }

    bareTaps(shown.box, figures);
    end(program, figures.sessionPeakMiB);
}

void Sessions::bareTaps(const Box& window, ProgramFigures& figures) {
    for (std::size_t length = 0; length < options_.tapMilliseconds.size(); ++length) {
        const int milliseconds = options_.tapMilliseconds[length];
        TapFigures& taps = tapsOf(figures, length, milliseconds);
        int seen = 0;
        for (int tap = 0; tap < options_.taps; ++tap) {
            // Any drawing in the window counts as seen, whether it follows the press or the
            // release. A tap shorter than 500 ms still takes that long, because the call watches
            // until its deadline.
            const TapSeen result = tapAndSeeDrawing(
                x_, arrow(tap), std::chrono::milliseconds(milliseconds), window, 500ms);
            taps.heldMilliseconds.push_back(result.heldMilliseconds);
            if (result.drawn)
                ++seen;
            waitForQuiet(x_, 30ms, 1s);
        }
        taps.seenPerSession.push_back(seen);
    }
}
