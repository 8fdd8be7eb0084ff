/*
 * Turns the command line into an Options, starting from the defaults in the struct and overwriting
 * a field for each option given. Options come as pairs of name and value, and numeric values go
 * through one range check. A mistake throws UsageError, so a caller gets either a filled Options
 * or an exception; --help returns early, with the required options unchecked.
 */
#include "Options.h"

#include "Usage.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

int number(std::string_view name, const char* text, int minimum) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Empty text needs its own test: strtol would give 0 with the end at the terminator, which
    // passes where the minimum is 0. Text such as "12x" stops early at the x, and a value too
    // large for long comes back as LONG_MAX, above the limit.
    if (*text == '\0' || *end != '\0' || value < minimum || value > 100000)
        throw UsageError(std::string(name) + " wants a whole number from " +
                         std::to_string(minimum) + " to 100000, not \"" + text + '"');
    return static_cast<int>(value);
}

std::vector<int> numbers(std::string_view name, std::string_view text, int minimum) {
    std::vector<int> values;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        values.push_back(number(name, std::string(text.substr(0, comma)).c_str(), minimum));
        // With no comma left, the piece just read was the last; "10,5" gives 10, then 5.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    if (values.empty())
        throw UsageError(std::string(name) + " wants at least one number");
    return values;
}

} // namespace

const char* usageText() {
    return kUsage;
}

Options parseOptions(int argc, char* argv[]) {
    Options options;
    for (int index = 1; index < argc; ++index) {
        const std::string_view name = argv[index];
        if (name == "--help" || name == "-h") {
            options.help = true;
            return options;
        }
        // An unknown name in last place also ends here, hence the two-way message.
        if (index + 1 >= argc)
            throw UsageError(std::string(name) + " wants a value, or is unknown");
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
            options.sessions = number(name, value, 0);
        else if (name == "--extra-starts")
            options.extraStarts = number(name, value, 0);
        else if (name == "--idle-seconds")
            options.idleSeconds = number(name, value, 1);
        else if (name == "--keys")
            options.keys = number(name, value, 1);
        else if (name == "--taps")
            options.taps = number(name, value, 1);
        else if (name == "--tap-ms")
            options.tapMilliseconds = numbers(name, value, 1);
        else
            throw UsageError("unknown option " + std::string(name));
    }
    if (options.game.empty() || options.bare.empty())
        throw UsageError("--game and --bare are both needed");
    // BareWindow makes no label for empty text, so the labelled window would measure nothing new.
    if (options.bareLabel.empty())
        throw UsageError("--bare-label wants a line of text");
    return options;
}
