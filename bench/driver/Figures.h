#pragma once

#include <cstddef>
#include <vector>

// Repeated samples of one figure, as the table shows them.
struct Spread {
    double median = 0;
    double min = 0;
    double max = 0;
    std::size_t count = 0;
};

Spread spreadOf(std::vector<double> samples);

// Short taps of one length: whether each ended its turn (the bare window: drew anything).
struct TapFigures {
    int holdMilliseconds = 0;
    std::vector<double> seenPerSession;
    // Press to release as the driver sent them: a loaded machine makes taps longer than asked.
    std::vector<double> heldMilliseconds;
};

// Every figure of one program, each a list of samples from the runs of the benchmark.
struct ProgramFigures {
    std::vector<double> startupMilliseconds;
    std::vector<double> startupPeakMiB; // runs ended soon after their first frame
    std::vector<double> sessionPeakMiB; // runs that went through a whole session
    std::vector<double> idleCpuPercent;
    std::vector<double> idleWakeupsPerSecond;
    // A turn waiting for a key; the bare window, which has no turns: after the same Escape.
    std::vector<double> turnCpuPercent;
    std::vector<double> turnWakeupsPerSecond;
    std::vector<double> keyToScreenMilliseconds;
    // The first key after that long wait: what a program that rests must wake for.
    std::vector<double> keyAfterWaitMilliseconds;
    int keysUnanswered = 0;
    std::vector<TapFigures> taps; // one per tap length, in the order the options give them
    int ties = 0;
};
