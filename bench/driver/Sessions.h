#pragma once

#include "ChildProcess.h"
#include "Figures.h"
#include "GameBoard.h"
#include "Options.h"
#include "XConnection.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

// Runs the programs under test in the private X server, one at a time, and adds what it
// measures to their figures.
class Sessions {
public:
    Sessions(XConnection& x, ChildEnvironment environment, const Options& options);

    // Starts a program, takes its start-up time and peak memory, and ends it. Answers where
    // its window was.
    Box startOnly(const std::vector<std::string>& command, ProgramFigures* figures);

    // The game's whole session: start-up, idle, a turn waiting, key rounds and short taps.
    void game(const std::vector<std::string>& command, ProgramFigures& figures);

    // The same for the bare window, which has no turns: every arrow key repaints a square.
    void bare(const std::vector<std::string>& command, ProgramFigures& figures);

private:
    // Focuses the window and waits until it has drawn whatever focus changed.
    void settle(Window window);
    void measureActivity(pid_t pid, std::vector<double>& cpuPercent,
                         std::vector<double>& wakeupsPerSecond);
    // Presses an arrow, holds it `hold`, and answers the milliseconds to the first drawing.
    std::optional<double> timeKey(KeySym key, const Box& window, std::span<const Box> ignored,
                                  Clock::duration hold);
    void gameTaps(GameBoard& board, ProgramFigures& figures);
    void bareTaps(const Box& window, ProgramFigures& figures);
    void end(ChildProcess& program, std::vector<double>& peakMiB);

    XConnection& x_;
    ChildEnvironment environment_;
    const Options& options_;
};
