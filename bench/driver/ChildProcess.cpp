#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

ChildProcess::ChildProcess(const std::vector<std::string>& command,
                           const ChildEnvironment& environment) {
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    startedAt_ = Clock::now();
    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("cannot fork");
    if (pid_ == 0) {
        // The driver is single-threaded, so changing the environment after fork is safe. The
        // program must use the X server and nothing that would let it skip X.
        setenv("DISPLAY", environment.display.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", environment.runtimeDir.c_str(), 1);
        unsetenv("QT_QPA_PLATFORM");
        unsetenv("WAYLAND_DISPLAY");
        const int log = open(environment.logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (log >= 0) {
            dup2(log, STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
        }
        // The driver's X connection and pipes are not the program's business.
        close_range(3, ~0U, 0);
        execv(argv[0], argv.data());
        _exit(127);
    }
}

ChildProcess::~ChildProcess() {
    if (!ended_) {
        kill(pid_, SIGKILL);
        reap(0);
    }
}

bool ChildProcess::reap(int options) {
    int status = 0;
    for (;;) {
        const pid_t got = wait4(pid_, &status, options, &usage_);
        if (got == pid_) {
            ended_ = true;
            return true;
        }
        if (got < 0 && errno == EINTR)
            continue;
        return false;
    }
}

bool ChildProcess::running() {
    return !ended_ && !reap(WNOHANG);
}

long ChildProcess::endAndReadPeakKiB() {
    if (!ended_) {
        kill(pid_, SIGTERM);
        reap(0);
    }
    return usage_.ru_maxrss;
}
