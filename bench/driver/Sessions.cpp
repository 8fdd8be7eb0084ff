#include "Sessions.h"

#include "GameBoard.h"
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

KeySym arrow(int round) {
    return kArrows[static_cast<std::size_t>(round) % kArrows.size()];
}

// Taps a key and answers whether the window drew anything within `atMost` of the press.
bool tapAndSeeDrawing(XConnection& x, KeySym key, Clock::duration hold, const Box& window,
                      Clock::duration atMost) {
    x.discardPending();
    const Clock::time_point sentAt = x.pressKey(key);
    bool drawn = false;
    bool released = false;
    const Clock::time_point releaseAt = sentAt + hold;
    const Clock::time_point deadline = sentAt + atMost;
    for (;;) {
        const auto event = x.next(released ? deadline : releaseAt);
        if (!event) {
            if (released)
                return drawn;
            x.releaseKey(key);
            released = true;
            continue;
        }
        if (event->kind == ScreenEvent::Kind::Drawn && event->area.intersects(window))
            drawn = true;
    }
}

} // namespace

Sessions::Sessions(XConnection& x, ChildEnvironment environment, const Options& options)
    : x_(x), environment_(std::move(environment)), options_(options) {}

void Sessions::settle(Window window) {
    x_.focus(window);
    waitForQuiet(x_, 300ms, 5s);
}

void Sessions::measureActivity(pid_t pid, std::vector<double>& cpuPercent,
                               std::vector<double>& wakeupsPerSecond) {
    const Clock::time_point from = Clock::now();
    const ProcessActivity before = readProcessActivity(pid);
    drainUntil(x_, from + std::chrono::seconds(options_.idleSeconds));
    const ProcessActivity after = readProcessActivity(pid);
    const double seconds = millisecondsBetween(from, Clock::now()) / 1000.0;
    const ActivityRate rate = rateBetween(before, after, seconds);
    cpuPercent.push_back(rate.cpuPercent);
    wakeupsPerSecond.push_back(rate.wakeupsPerSecond);
}

void Sessions::end(ChildProcess& program, std::vector<double>& peakMiB) {
    peakMiB.push_back(static_cast<double>(program.endAndReadPeakKiB()) / 1024.0);
    // The X server redraws what the window covered; that must not count for the next run.
    waitForQuiet(x_, 100ms, 2s);
}

Box Sessions::startOnly(const std::vector<std::string>& command, ProgramFigures* figures) {
    x_.discardPending();
    ChildProcess program(command, environment_);
    const ShownWindow shown = waitForFirstFrame(x_, program);
    waitForQuiet(x_, 300ms, 5s);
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
    board.endTurn(XK_Left);

    for (int round = 0; round < options_.keys; ++round) {
        figures.ties += board.startTurn();
        const auto latency =
            pressAndTimeDrawing(x_, arrow(round), shown.box, board.quietBoxes(), 1s);
        drainUntil(x_, Clock::now() + 20ms);
        x_.releaseKey(arrow(round));
        if (latency)
            figures.keyToScreenMilliseconds.push_back(*latency);
        else
            ++figures.keysUnanswered;
        if (!board.waitForButtonBack(2s))
            throw std::runtime_error("the start button did not come back after an arrow key");
        waitForQuiet(x_, 30ms, 1s);
    }

    int seen = 0;
    const auto hold = std::chrono::milliseconds(options_.tapMilliseconds);
    for (int tap = 0; tap < options_.taps; ++tap) {
        figures.ties += board.startTurn();
        const Clock::time_point sentAt = x_.pressKey(arrow(tap));
        drainUntil(x_, sentAt + hold);
        x_.releaseKey(arrow(tap));
        if (board.waitForButtonBack(500ms)) {
            ++seen;
            waitForQuiet(x_, 30ms, 1s);
        } else {
            board.endTurn(arrow(tap));
        }
    }
    figures.tapsSeen.push_back(seen);
    end(program, figures.sessionPeakMiB);
}

void Sessions::bare(const std::vector<std::string>& command, ProgramFigures& figures) {
    x_.discardPending();
    ChildProcess program(command, environment_);
    const ShownWindow shown = waitForFirstFrame(x_, program);
    figures.startupMilliseconds.push_back(shown.startupMilliseconds);
    settle(shown.window);

    measureActivity(program.pid(), figures.idleCpuPercent, figures.idleWakeupsPerSecond);

    for (int round = 0; round < options_.keys; ++round) {
        const auto latency = pressAndTimeDrawing(x_, arrow(round), shown.box, {}, 1s);
        drainUntil(x_, Clock::now() + 20ms);
        x_.releaseKey(arrow(round));
        if (latency)
            figures.keyToScreenMilliseconds.push_back(*latency);
        else
            ++figures.keysUnanswered;
        waitForQuiet(x_, 30ms, 1s);
    }

    int seen = 0;
    const auto hold = std::chrono::milliseconds(options_.tapMilliseconds);
    for (int tap = 0; tap < options_.taps; ++tap) {
        if (tapAndSeeDrawing(x_, arrow(tap), hold, shown.box, 500ms))
            ++seen;
        waitForQuiet(x_, 30ms, 1s);
    }
    figures.tapsSeen.push_back(seen);
    end(program, figures.sessionPeakMiB);
}
