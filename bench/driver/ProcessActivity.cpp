/*
 * Sums CPU time and voluntary context switches over a process's threads from /proc, and turns two
 * such readings into rates. The totals are running counters, so a caller reads before and after an
 * interval and passes its length in seconds.
 */
#include "ProcessActivity.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// One thread's time on a CPU, in nanoseconds: the first field of its schedstat, which the
// scheduler keeps exactly, unlike the clock-tick counts of /proc/PID/stat.
std::uint64_t readRunNanoseconds(const std::filesystem::path& thread) {
    std::ifstream schedstat(thread / "schedstat");
    std::uint64_t nanoseconds = 0;
    schedstat >> nanoseconds;
    return nanoseconds;
}

std::uint64_t readVoluntarySwitches(const std::filesystem::path& thread) {
    std::ifstream status(thread / "status");
    const std::string key = "voluntary_ctxt_switches:";
    for (std::string line; std::getline(status, line);) {
        // Matching from the line's start passes over nonvoluntary_ctxt_switches; stoull skips the
        // blank before the number.
        if (line.starts_with(key))
            return std::stoull(line.substr(key.size()));
    }
    return 0;
}

} // namespace

ProcessActivity readProcessActivity(pid_t pid) {
    ProcessActivity activity;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    // The error code makes a folder that cannot be opened an empty walk, giving zeros instead of
    // an exception.
    for (const auto& thread : std::filesystem::directory_iterator(tasks, error)) {
        activity.cpuNanoseconds += readRunNanoseconds(thread.path());
        activity.voluntarySwitches += readVoluntarySwitches(thread.path());
    }
    return activity;
}

ActivityRate rateBetween(const ProcessActivity& before, const ProcessActivity& after,
                         double seconds) {
    const auto ran = static_cast<double>(after.cpuNanoseconds - before.cpuNanoseconds);
    const auto woke = static_cast<double>(after.voluntarySwitches - before.voluntarySwitches);
    // 50,000,000 ns run in 10 s is 0.5 % of one CPU; several busy threads can pass 100 %.
    return {100.0 * ran / (seconds * 1e9), woke / seconds};
}
