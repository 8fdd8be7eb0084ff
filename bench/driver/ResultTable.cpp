#include "ResultTable.h"

#include "Decimals.h"

#include <string>
#include <vector>

namespace {

// "median (min–max)" with the row's number of decimals; a dash where a program has no such
// figure.
std::string cell(const std::vector<double>& samples, int decimals) {
    if (samples.empty())
        return "-";
    const Spread spread = spreadOf(samples);
    return fixed(spread.median, decimals) + " (" + fixed(spread.min, decimals) + "-" +
           fixed(spread.max, decimals) + ")";
}

std::string padded(std::string text, std::size_t width) {
    // Widths count characters, and every character printed here is ASCII.
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

void row(std::ostream& out, const std::string& figure, const std::vector<double>& game,
         const std::vector<double>& bare, int decimals) {
    const std::string samples = "n=" + std::to_string(game.size()) +
                                (bare.empty() ? "" : "/" + std::to_string(bare.size()));
    out << padded(figure, 34) << padded(cell(game, decimals), 26)
        << padded(cell(bare, decimals), 26) << samples << '\n';
}

void target(std::ostream& out, bool met, const std::string& what, const std::string& seen) {
    out << "  " << (met ? "PASS" : "MISS") << "  " << padded(what, 50) << seen << '\n';
}

} // namespace

void printResultTable(std::ostream& out, const ProgramFigures& game, const ProgramFigures& bare,
                      const Options& options, const Box& window) {
    out << "yubikao beside a bare Qt window of the same size (" << window.width << "x"
        << window.height << "), in a private Xvfb 1024x768x24\n";
    if (!options.bareLabel.empty())
        out << "the bare window shows one label: " << options.bareLabel << '\n';
    out << "each cell: median (min-max) over the runs; n = samples of yubikao/bare\n\n";
    out << padded("figure", 34) << padded("yubikao", 26) << padded("bare Qt window", 26)
        << "runs\n";
    row(out, "start-up to first frame, ms", game.startupMilliseconds, bare.startupMilliseconds, 1);
    row(out, "peak RSS, whole session, MiB", game.sessionPeakMiB, bare.sessionPeakMiB, 1);
    row(out, "peak RSS, start-up only, MiB", game.startupPeakMiB, bare.startupPeakMiB, 1);
    const std::string idle = "idle " + std::to_string(options.idleSeconds) + " s, ";
    row(out, idle + "CPU %", game.idleCpuPercent, bare.idleCpuPercent, 2);
    row(out, idle + "wakeups/s", game.idleWakeupsPerSecond, bare.idleWakeupsPerSecond, 0);
    const std::string turn = "turn waits " + std::to_string(options.idleSeconds) + " s, ";
    row(out, turn + "CPU %", game.turnCpuPercent, {}, 2);
    row(out, turn + "wakeups/s", game.turnWakeupsPerSecond, {}, 0);
    row(out, "key to screen, ms", game.keyToScreenMilliseconds, bare.keyToScreenMilliseconds, 2);
    row(out, "short taps seen, of " + std::to_string(options.taps), game.tapsSeen, bare.tapsSeen,
        0);
    out << "keys with no drawing within 1 s: " << game.keysUnanswered << " / "
        << bare.keysUnanswered << "; ties retried: " << game.ties << "; taps held "
        << options.tapMilliseconds << " ms\n\n";

    const Spread gameStart = spreadOf(game.startupMilliseconds);
    const Spread bareStart = spreadOf(bare.startupMilliseconds);
    const Spread gamePeak = spreadOf(game.sessionPeakMiB);
    const Spread barePeak = spreadOf(bare.sessionPeakMiB);
    const Spread keys = spreadOf(game.keyToScreenMilliseconds);
    const Spread taps = spreadOf(game.tapsSeen);

    const double startRatio = gameStart.median / bareStart.median;
    const double extraMemory = gamePeak.median - barePeak.median;
    out << "targets (medians against medians)\n";
    target(out, startRatio <= 1.5, "start-up within 1.5 x the bare window",
           fixed(startRatio, 2) + " x");
    target(out, extraMemory <= 12.0, "peak memory within 12 MiB of the bare window",
           signedFixed(extraMemory, 1) + " MiB");
    target(out, keys.count > 0 && keys.median < 2.0 && game.keysUnanswered == 0,
           "key to screen median under 2 ms", fixed(keys.median, 2) + " ms");
    target(out, keys.count > 0 && keys.max < 5.0 && game.keysUnanswered == 0,
           "key to screen maximum under 5 ms", fixed(keys.max, 2) + " ms");
    target(out, taps.count > 0 && taps.min == options.taps,
           "every short tap ends its turn, in every session",
           fixed(taps.min, 0) + " of " + std::to_string(options.taps) + " at worst");
}
