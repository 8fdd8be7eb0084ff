#pragma once

#include "Clock.h"

#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

// Where a program under test runs: the private X server, a runtime folder of its own, and a
// log file for whatever it prints.
struct ChildEnvironment {
    std::string display;
    std::string runtimeDir;
    std::string logPath;
};

// One run of a program under test, started with fork and exec. The moment just before the fork
// is its start: start-up figures count exec, loading and linking too.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& command, const ChildEnvironment& environment);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    Clock::time_point startedAt() const { return startedAt_; }

    // False once the program has ended by itself.
    bool running();

    // Ends the program (SIGTERM) and answers its peak resident memory in KiB, as the kernel
    // counted it for the whole life of the process (wait4's ru_maxrss).
    long endAndReadPeakKiB();

private:
    bool reap(int options);

    pid_t pid_ = -1;
    Clock::time_point startedAt_;
    bool ended_ = false;
    rusage usage_{};
};
