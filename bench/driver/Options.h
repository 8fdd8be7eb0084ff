#pragma once

#include <string>

// What the benchmark runs and how much of it. The defaults keep the whole run to a few
// minutes on two cores.
struct Options {
    std::string game;
    std::string bare;
    std::string bareLabel; // a line of text for the bare window; none by default
    int sessions = 3;      // whole sessions per program: start-up, idle, turns, keys, taps
    int extraStarts = 8;   // further runs per program that only start and end
    int idleSeconds = 10;  // each idle and turn-waiting measurement
    int keys = 25;         // key-to-screen rounds per session
    int taps = 20;         // short taps per session
    int tapMilliseconds = 10;
};

// Reads the command line; prints the usage and exits on --help or a mistake.
Options parseOptions(int argc, char* argv[]);
