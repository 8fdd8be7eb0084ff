#include "Options.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

const char* const kUsage = R"(usage: yubikao-bench --game PROGRAM --bare PROGRAM [options]

Measures the game beside two bare Qt windows of the same size, one without text and one
with a line of text, in a private Xvfb, and prints medians with min and max over the runs
and whether each target is met.

  --game PROGRAM      the game (build/yubikao)
  --bare PROGRAM      the bare window (build-bench/bare-window)
  --baseline PROGRAM  an earlier build of the game, measured in the same run; the
                      table then says whether the game is no worse than before
  --bare-label TEXT   the line of text of the second bare window (勝負！)
  --bare-face FACE    the face it is set in (IPAPGothic, the game's captions' face);
                      the first bare window shows no text at all
  --launcher PROGRAM  runs every program through this one (wine, for the Windows
                      builds)
  --sessions N        whole sessions per program (3); 0 measures start-up only
  --extra-starts N    further start-up-only runs per program (8)
  --idle-seconds N    length of each idle and turn-waiting measurement (10)
  --keys N            key-to-screen rounds per session (25)
  --taps N            short taps per session, of each length (20)
  --tap-ms N[,N...]   how long the short taps hold their key (10,5)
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

std::vector<int> numbers(std::string_view text, int minimum) {
    std::vector<int> values;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        values.push_back(number(std::string(text.substr(0, comma)).c_str(), minimum));
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    if (values.empty())
        usage(EXIT_FAILURE);
    return values;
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
        else if (name == "--baseline")
            options.baseline = value;
        else if (name == "--bare-label")
            options.bareLabel = value;
        else if (name == "--bare-face")
            options.bareFace = value;
        else if (name == "--launcher")
            options.launcher = value;
        else if (name == "--sessions")
            options.sessions = number(value, 0);
        else if (name == "--extra-starts")
            options.extraStarts = number(value, 0);
        else if (name == "--idle-seconds")
            options.idleSeconds = number(value, 1);
        else if (name == "--keys")
            options.keys = number(value, 1);
        else if (name == "--taps")
            options.taps = number(value, 1);
        else if (name == "--tap-ms")
            options.tapMilliseconds = numbers(value, 1);
        else
            usage(EXIT_FAILURE);
    }
    if (options.game.empty() || options.bare.empty() || options.bareLabel.empty())
        usage(EXIT_FAILURE);
    return options;
}
