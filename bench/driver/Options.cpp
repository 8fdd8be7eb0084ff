#include "Options.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

const char* const kUsage = R"(usage: yubikao-bench --game PROGRAM --bare PROGRAM [options]

Measures the game beside a bare Qt window of the same size in a private Xvfb, and prints
medians with min and max over the runs.

  --game PROGRAM     the game (build/yubikao)
  --bare PROGRAM     the bare window (build-bench/bare-window)
  --bare-label TEXT  let the bare window show one line of text: the floor of a
                     window with any text at all (none by default)
  --sessions N       whole sessions per program (3)
  --extra-starts N   further start-up-only runs per program (8)
  --idle-seconds N   length of each idle measurement (10)
  --keys N           key-to-screen rounds per session (25)
  --taps N           short taps per session (20)
  --tap-ms N         how long a short tap holds its key (10)
)";

[[noreturn]] void usage(int status) {
    std::fputs(kUsage, status == EXIT_SUCCESS ? stdout : stderr);
    std::exit(status);
}

int number(const char* text, int minimum) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < minimum || value > 100000)
        usage(EXIT_FAILURE);
    return static_cast<int>(value);
}

} // namespace

Options parseOptions(int argc, char* argv[]) {
    Options options;
    for (int index = 1; index < argc; ++index) {
        const std::string_view name = argv[index];
        if (name == "--help" || name == "-h")
            usage(EXIT_SUCCESS);
        if (index + 1 >= argc)
            usage(EXIT_FAILURE);
        const char* value = argv[++index];
        if (name == "--game")
            options.game = value;
        else if (name == "--bare")
            options.bare = value;
        else if (name == "--bare-label")
            options.bareLabel = value;
        else if (name == "--sessions")
            options.sessions = number(value, 1);
        else if (name == "--extra-starts")
            options.extraStarts = number(value, 0);
        else if (name == "--idle-seconds")
            options.idleSeconds = number(value, 1);
        else if (name == "--keys")
            options.keys = number(value, 1);
        else if (name == "--taps")
            options.taps = number(value, 1);
        else if (name == "--tap-ms")
            options.tapMilliseconds = number(value, 1);
        else
            usage(EXIT_FAILURE);
    }
    if (options.game.empty() || options.bare.empty())
        usage(EXIT_FAILURE);
    return options;
}
