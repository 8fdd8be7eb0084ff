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

// Every figure of one program, each a list of samples from the runs of the benchmark.
struct ProgramFigures {
    std::vector<double> startupMilliseconds;
    std::vector<double> startupPeakMiB; // runs ended soon after their first frame
    std::vector<double> sessionPeakMiB; // runs that went through a whole session
    std::vector<double> idleCpuPercent;
    std::vector<double> idleWakeupsPerSecond;
    std::vector<double> turnCpuPercent; // the game only: a turn waiting for a key
    std::vector<double> turnWakeupsPerSecond;
    std::vector<double> keyToScreenMilliseconds;
    int keysUnanswered = 0;
    std::vector<double> tapsSeen; // one count per session
    int ties = 0;
};
