/*
 * Starts Xvfb in a child process and learns its display through a pipe. The constructor blocks
 * until the server has written its number, so a finished object has a display to connect to. The
 * destructor ends the server and reaps it.
 */
#include "PrivateXServer.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Reads the display number Xvfb writes once it accepts connections.
std::string readDisplayNumber(int fd) {
    std::string number;
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        // The timeout starts anew for each byte.
        if (poll(&ready, 1, 15000) <= 0)
            throw std::runtime_error("Xvfb did not say its display number within 15 s");
        char c = 0;
        const ssize_t got = read(fd, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw std::runtime_error("Xvfb ended before it opened a display (is xvfb installed?)");
        if (c == '\n')
            return number;
        number += c;
    }
}

} // namespace

PrivateXServer::PrivateXServer(const std::string& screen) {
    int pipeEnds[2];
    // Close-on-exec keeps both original ends out of the server; dup makes a copy without that
    // flag.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe for Xvfb");
    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("cannot fork for Xvfb");
    if (pid_ == 0) {
        // Only the write end crosses exec; the server's chatter goes nowhere.
        const int writeEnd = dup(pipeEnds[1]);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        const std::string fd = std::to_string(writeEnd);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    // While the parent held a write end, read could never report end of file if Xvfb died.
    close(pipeEnds[1]);
    try {
        display_ = ":" + readDisplayNumber(pipeEnds[0]);
    } catch (...) {
        // No destructor runs for an object whose constructor throws, so the child is killed and
        // reaped here.
        close(pipeEnds[0]);
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        throw;
    }
    close(pipeEnds[0]);
}

PrivateXServer::~PrivateXServer() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}
