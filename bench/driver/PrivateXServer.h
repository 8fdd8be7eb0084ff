#pragma once

#include <string>
#include <sys/types.h>

// An Xvfb of the benchmark's own. The server picks a free display number itself and writes it
// back (-displayfd), so the benchmark never meets another X server on the machine.
class PrivateXServer {
public:
    explicit PrivateXServer(const std::string& screen);
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    const std::string& display() const { return display_; } // ":N"

private:
    pid_t pid_ = -1;
    std::string display_;
};
