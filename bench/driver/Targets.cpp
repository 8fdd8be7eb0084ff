/*
 * Prints two sections of text from the samples in a Lineup: ratios of medians, and a PASS or MISS
 * for each target. Samples are reduced with spreadOf(), and pointers to members of ProgramFigures
 * let one helper serve several figures. A target whose samples are missing is a MISS, so a step
 * that was not measured cannot look like a success. The earlier build is optional, and
 * lineup.before is tested before it is used. The verdicts exist only as printed text; nothing is
 * returned to the caller.
 */
#include "Targets.h"

#include "Decimals.h"
#include "Padded.h"

#include <string>
#include <vector>

namespace {

// Resting: a wakeup now and then (the X connection, a stray signal) is allowed, a timer is not.
constexpr double kRestingWakeupsPerSecond = 1.0;
// A key reaches the screen as fast as in the bare window, give or take this; the first key after
// a long wait, which finds the caches cold, a little more.
constexpr double kKeyToScreenMarginMs = 0.25;
constexpr double kKeyAfterWaitMarginMs = 0.5;
// Start-up and its memory against the bare window that shows a line of Japanese text: the floor
// of a window that pays for the font system, as the game does.
constexpr double kStartupRatio = 1.05;
constexpr double kStartupMemoryRatio = 1.03;
// "No worse than before": medians of the same run, the two builds started turn about. See
// bench/RESULTS.md for the spread these margins stand above.
constexpr double kStartupMarginFraction = 0.10;
// An absolute margin, while the one for start-up is a fraction of the earlier build's median.
constexpr double kMemoryMarginMiB = 0.5;

// The wording of a target is padded to this width so that the figures after it line up.
constexpr std::size_t kVerdictWidth = 64;

// Callers test for empty samples before they divide by a median or compare it.
double median(const std::vector<double>& samples) {
    return spreadOf(samples).median;
}

double worst(const std::vector<double>& samples) {
    return spreadOf(samples).max;
}

void verdict(std::ostream& out, bool met, const std::string& what, const std::string& seen) {
    out << "  " << (met ? "PASS" : "MISS") << "  " << padded(what, kVerdictWidth) << seen << '\n';
}

// The same member is read from the program and from the floor it is divided by: medians of 210 and
// 200 give "1.05 x". If either side has no samples the cell is "-", which also avoids a division
// without a meaningful floor.
void ratioRow(std::ostream& out, const std::string& what, const Lineup& lineup,
              const std::vector<double> ProgramFigures::*samples, const MeasuredProgram& floor) {
    const std::vector<double>& bottom = floor.figures.*samples;
    const auto ratio = [&](const MeasuredProgram& program) -> std::string {
        const std::vector<double>& top = program.figures.*samples;
        if (top.empty() || bottom.empty())
            return "-";
        return fixed(median(top) / median(bottom), 2) + " x";
    };
    // Two spaces and these 46 columns make up the 48 of the heading in printRatios(), and the 18
    // below is the heading's too; change them together or the columns drift apart.
    out << "  " << padded(what, 46);
    if (lineup.before)
        out << padded(ratio(lineup.game), 18) << ratio(*lineup.before) << '\n';
    else
        out << ratio(lineup.game) << '\n';
}

// Both the wakeups and the CPU time of every session: a program that rests does neither.
void restingVerdict(std::ostream& out, const std::string& what,
                    const std::vector<double>& wakeupsPerSecond,
                    const std::vector<double>& cpuPercent) {
    // The worst session decides, so a single restless one is enough for a MISS.
    const double wakeups = worst(wakeupsPerSecond);
    // Judged as printed: 0.00 % means under half a hundredth of one CPU.
    const std::string cpu = fixed(worst(cpuPercent), 2);
    // CPU is compared as text: 0.004 % prints as 0.00 and passes, 0.006 % prints as 0.01 and does
    // not. Wakeups are compared unrounded, so 1.04 is a MISS although it is shown as 1.0.
    const bool met =
        !wakeupsPerSecond.empty() && wakeups <= kRestingWakeupsPerSecond && cpu == fixed(0.0, 2);
    verdict(out, met, what + ": at most 1 wakeup/s and 0.00 % CPU, every session",
            fixed(wakeups, 1) + " wakeups/s, " + cpu + " % at worst");
}

void noWorseThanBefore(std::ostream& out, const ProgramFigures& now, const ProgramFigures& before) {
    // Without start-up samples on both sides there is no ratio to form. The return also skips the
    // two memory verdicts, so this line is then the only one in the section.
    if (now.startupMilliseconds.empty() || before.startupMilliseconds.empty()) {
        verdict(out, false, "start-up median no worse than before", "no samples");
        return;
    }
    const double startNow = median(now.startupMilliseconds);
    const double startBefore = median(before.startupMilliseconds);
    // The change as a fraction of the earlier median: 108 ms against 100 ms is 0.08 and passes,
    // 112 ms is 0.12 and does not. A faster start gives a negative change and passes.
    const double startChange = startNow / startBefore - 1.0;
    verdict(out, startChange <= kStartupMarginFraction,
            "start-up median at most " + fixed(kStartupMarginFraction * 100, 0) + " % above before",
            fixed(startNow, 1) + " against " + fixed(startBefore, 1) + " ms, " +
                signedFixed(startChange * 100, 1) + " %");
    const auto memory = [&](const std::string& what, const std::vector<double>& nowMiB,
                            const std::vector<double>& beforeMiB) {
        if (nowMiB.empty() || beforeMiB.empty()) {
            verdict(out, false, what + " no worse than before", "no samples");
            return;
        }
        // A difference in MiB, not a ratio: 40.4 against 40.0 is 0.4 and passes, 40.6 is a MISS.
        const double change = median(nowMiB) - median(beforeMiB);
        verdict(out, change <= kMemoryMarginMiB,
                what + " at most " + fixed(kMemoryMarginMiB, 1) + " MiB above before",
                fixed(median(nowMiB), 1) + " against " + fixed(median(beforeMiB), 1) + " MiB, " +
                    signedFixed(change, 1) + " MiB");
    };
    memory("peak RSS, whole session,", now.sessionPeakMiB, before.sessionPeakMiB);
    memory("peak RSS, start-up only,", now.startupPeakMiB, before.startupPeakMiB);
}

} // namespace

void printRatios(std::ostream& out, const Lineup& lineup) {
    out << padded("ratios of medians", 48);
    if (lineup.before)
        out << padded(lineup.game.title, 18) << lineup.before->title << '\n';
    else
        out << lineup.game.title << '\n';
    ratioRow(out, "start-up, to the " + lineup.bare.title, lineup,
             &ProgramFigures::startupMilliseconds, lineup.bare);
    ratioRow(out, "start-up, to " + lineup.labelled.title, lineup,
             &ProgramFigures::startupMilliseconds, lineup.labelled);
    ratioRow(out, "peak RSS, whole session, to the " + lineup.bare.title, lineup,
             &ProgramFigures::sessionPeakMiB, lineup.bare);
    ratioRow(out, "peak RSS, start-up only, to the " + lineup.bare.title, lineup,
             &ProgramFigures::startupPeakMiB, lineup.bare);
    ratioRow(out, "peak RSS, start-up only, to " + lineup.labelled.title, lineup,
             &ProgramFigures::startupPeakMiB, lineup.labelled);
}

void printTargets(std::ostream& out, const Lineup& lineup, const Options& options) {
    const ProgramFigures& game = lineup.game.figures;
    const ProgramFigures& bare = lineup.bare.figures;
    out << "targets (" << lineup.game.title << ")\n";
    restingVerdict(out, "idle", game.idleWakeupsPerSecond, game.idleCpuPercent);
    restingVerdict(out, "turn waits", game.turnWakeupsPerSecond, game.turnCpuPercent);

    const auto nearTheBare = [&](const std::string& what, const std::vector<double>& gameMs,
                                 const std::vector<double>& bareMs, double marginMs) {
        const Spread keys = spreadOf(gameMs);
        const Spread bareKeys = spreadOf(bareMs);
        // Game minus bare window, so a negative margin means that the game was faster, and passes.
        // Medians of 4.20 and 4.00 ms give 0.20, within a limit of 0.25.
        const double margin = keys.median - bareKeys.median;
        // keysUnanswered covers the rounds and the key after the wait together, so one unanswered
        // key makes both key targets a MISS, however good the medians are. The bare window's own
        // unanswered keys are not looked at.
        verdict(out,
                keys.count > 0 && bareKeys.count > 0 && game.keysUnanswered == 0 &&
                    margin <= marginMs,
                what + " within " + fixed(marginMs, 2) + " ms of the " + lineup.bare.title + "'s",
                signedFixed(margin, 2) + " ms (" + fixed(keys.median, 2) + " against " +
                    fixed(bareKeys.median, 2) + ")");
        // Returned for the maximum printed below; the second call has no use for it.
        return keys;
    };
    const Spread keys = nearTheBare("key to screen median", game.keyToScreenMilliseconds,
                                    bare.keyToScreenMilliseconds, kKeyToScreenMarginMs);
    // Not a verdict, so the row is written out here; the dashes take the same eight columns as
    // PASS or MISS with its spaces.
    out << "  ----  " << padded("key to screen maximum (reported, no target)", kVerdictWidth)
        << fixed(keys.max, 2) << " ms (" << lineup.bare.title << " "
        << fixed(spreadOf(bare.keyToScreenMilliseconds).max, 2) << ")\n";
    nearTheBare("key after the wait, median,", game.keyAfterWaitMilliseconds,
                bare.keyAfterWaitMilliseconds, kKeyAfterWaitMarginMs);

    const auto atMostTimesTheLabelled = [&](const std::string& what,
                                            const std::vector<double> ProgramFigures::*samples,
                                            double ratio, const std::string& unit) {
        const std::vector<double>& mine = game.*samples;
        const std::vector<double>& floor = lineup.labelled.figures.*samples;
        // The floor's median is the divisor below, so an empty side is reported before any figure
        // is formed.
        if (mine.empty() || floor.empty()) {
            verdict(out, false, what, "no samples");
            return;
        }
        // Judged unrounded and shown with three decimals, one more than the limit: 208 against 200
        // ms is 1.040 x and passes a limit of 1.05, 212 ms is 1.060 x and does not.
        const double seen = median(mine) / median(floor);
        verdict(out, seen <= ratio,
                what + " median at most " + fixed(ratio, 2) + " x " + lineup.labelled.title + "'s",
                fixed(seen, 3) + " x (" + fixed(median(mine), 1) + " against " +
                    fixed(median(floor), 1) + " " + unit + ")");
    };
    atMostTimesTheLabelled("start-up", &ProgramFigures::startupMilliseconds, kStartupRatio, "ms");
    atMostTimesTheLabelled("peak RSS, start-up only,", &ProgramFigures::startupPeakMiB,
                           kStartupMemoryRatio, "MiB");

    for (std::size_t length = 0; length < options.tapMilliseconds.size(); ++length) {
        // The index is the one gameTaps() filled the entries by, so these must be the options the
        // sessions ran with. A length without an entry gets an empty vector, hence a count of 0
        // and a MISS, instead of a read past the end.
        const std::vector<double> seen =
            length < game.taps.size() ? game.taps[length].seenPerSession : std::vector<double>{};
        const Spread spread = spreadOf(seen);
        // The smallest count must equal the number of taps: sessions with 20, 20 and 19 of 20 are
        // a MISS and print "19 of 20 at worst".
        verdict(out, spread.count > 0 && spread.min == options.taps,
                "every " + std::to_string(options.tapMilliseconds[length]) +
                    " ms tap ends its turn, every session",
                fixed(spread.min, 0) + " of " + std::to_string(options.taps) + " at worst");
    }

    // The line is left open here; either branch below completes it.
    out << "\nno worse than before";
    if (!lineup.before) {
        out << ": not judged in this run (--baseline PROGRAM measures an earlier build)\n";
        return;
    }
    out << " (" << lineup.game.title << " against " << lineup.before->title << ", the same run)\n";
    noWorseThanBefore(out, game, lineup.before->figures);
}
