#pragma once

#include <cstdint>
#include <sys/types.h>

// What the threads of a process have done so far, summed over the threads alive now.
struct ProcessActivity {
    std::uint64_t cpuNanoseconds = 0;    // time spent running (/proc/PID/task/*/schedstat)
    std::uint64_t voluntarySwitches = 0; // times a thread went to sleep, each one a wakeup later
};

ProcessActivity readProcessActivity(pid_t pid);

// How busy a process was between two readings.
struct ActivityRate {
    double cpuPercent = 0;       // of one CPU
    double wakeupsPerSecond = 0; // voluntary context switches, all threads
};

ActivityRate rateBetween(const ProcessActivity& before, const ProcessActivity& after,
                         double seconds);
