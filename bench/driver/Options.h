#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// What the benchmark runs and how much of it. The defaults keep the whole run to a few
// minutes on two cores.
struct Options {
    std::string game;
    std::string baseline; // an earlier build of the game, measured beside it; none by default
    std::string bare;
    // The bare window is measured twice: without text, and showing this line in this face,
    // the face the game's captions are set in once Debian's IPA fonts are installed.
    std::string bareLabel = "勝負！";
    std::string bareFace = "IPAPGothic";
    // Runs every program through this one (wine, for the Windows builds); none by default.
    std::string launcher;
    int sessions = 3;     // whole sessions per program (none: start-up only)
    int extraStarts = 8;  // further runs per program that only start and end
    int idleSeconds = 10; // each idle and turn-waiting measurement
    int keys = 25;        // key-to-screen rounds per session
    int taps = 20;        // short taps per session, of each length
    std::vector<int> tapMilliseconds{10, 5};
    bool help = false; // --help: print the usage and do nothing else
};

// A command line the benchmark cannot run: what is wrong with it.
class UsageError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Reads the command line; throws UsageError on a mistake.
Options parseOptions(int argc, char* argv[]);

// What the options are, from bench/driver/usage.txt (scripts/bench reads the same file).
const char* usageText();
