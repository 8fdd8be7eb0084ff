/*
 * Prints the benchmark's report as plain text: a preamble naming the programs, a table with a
 * column per program, then tap and key counts. Each table row gathers one list of samples from
 * every program, in the order of lineup.columns(), and formats each list as a cell, with the
 * sample counts at the end. The heading uses the same order and widths, which keeps titles above
 * their figures. The lists are read through pointers into the lineup, which must stay alive and
 * unchanged during the call.
 */
#include "ResultTable.h"

#include "Decimals.h"
#include "Padded.h"

#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kFigureWidth = 36;
constexpr std::size_t kCellWidth = 22;

using Samples = std::vector<double> ProgramFigures::*;

// "median (min-max)" with the row's number of decimals; a dash where a program has no such
// figure.
std::string cell(const std::vector<double>& samples, int decimals) {
    if (samples.empty())
        return "-";
    const Spread spread = spreadOf(samples);
    return fixed(spread.median, decimals) + " (" + fixed(spread.min, decimals) + "-" +
           fixed(spread.max, decimals) + ")";
}

// "n=11" when every program that has the figure has as many samples; else one count each.
std::string sampleCounts(const std::vector<const std::vector<double>*>& columns) {
    std::set<std::size_t> distinct;
    std::string each;
    for (const std::vector<double>* samples : columns) {
        each += (each.empty() ? "" : "/") + std::to_string(samples->size());
        if (!samples->empty())
            distinct.insert(samples->size());
    }
    // Counts 11, 11, 0 print as n=11, for an empty list does not count as a difference; 3, 3, 2
    // print as n=3/3/2. With no samples at all, the zeros are listed.
    return "n=" + (distinct.size() == 1 ? std::to_string(*distinct.begin()) : each);
}

void row(std::ostream& out, const std::string& figure,
         const std::vector<const std::vector<double>*>& columns, int decimals) {
    out << padded(figure, kFigureWidth);
    for (const std::vector<double>* samples : columns)
        out << padded(cell(*samples, decimals), kCellWidth);
    out << sampleCounts(columns) << '\n';
}

// Takes a pointer to a member of ProgramFigures, so one argument picks the same list out of every
// program, and hands the gathered lists to the overload above.
void row(std::ostream& out, const std::string& figure, const Lineup& lineup, Samples samples,
         int decimals) {
    std::vector<const std::vector<double>*> columns;
    for (const MeasuredProgram* program : lineup.columns())
        columns.push_back(&(program->figures.*samples));
    row(out, figure, columns, decimals);
}

// Takes the place of a missing list; it lives at file scope because the rows keep its address.
// cell prints it as a dash.
const std::vector<double> kNone;

// length is an index into the tap lengths of the options, not milliseconds; a program with no taps
// at that index gives null.
const TapFigures* tapsOf(const ProgramFigures& figures, std::size_t length) {
    return length < figures.taps.size() ? &figures.taps[length] : nullptr;
}

void tapRows(std::ostream& out, const Lineup& lineup, const Options& options) {
    for (std::size_t length = 0; length < options.tapMilliseconds.size(); ++length) {
        std::vector<const std::vector<double>*> columns;
        for (const MeasuredProgram* program : lineup.columns()) {
            const TapFigures* taps = tapsOf(program->figures, length);
            // A program without taps still gets an entry, or the cells after it would move a
            // column to the left.
            columns.push_back(taps ? &taps->seenPerSession : &kNone);
        }
        row(out,
            "taps of " + std::to_string(options.tapMilliseconds[length]) + " ms seen, of " +
                std::to_string(options.taps),
            columns, 0);
    }
}

// Every session's count, since the verdict is about every session and the cell shows three.
void tapSessions(std::ostream& out, const Lineup& lineup, const Options& options) {
    out << "taps seen, session by session:\n";
    for (const MeasuredProgram* program : lineup.columns()) {
        if (program->figures.taps.empty())
            continue;
        std::string line = "  " + padded(program->title, 16);
        for (const TapFigures& taps : program->figures.taps) {
            // Padding the line to three more than its own length puts three blanks before each tap
            // length.
            line = padded(line, line.size() + 3) + std::to_string(taps.holdMilliseconds) + " ms:";
            for (const double seen : taps.seenPerSession)
                line += ' ' + fixed(seen, 0);
        }
        out << line << '\n';
    }
    out << "taps as sent, press to release:";
    for (std::size_t length = 0; length < options.tapMilliseconds.size(); ++length) {
        // Samples of all programs are pooled, as this is about how the driver sent the taps, not
        // how a program took them. An empty pool prints as 0.00-0.00.
        std::vector<double> held;
        for (const MeasuredProgram* program : lineup.columns()) {
            if (const TapFigures* taps = tapsOf(program->figures, length))
                held.insert(held.end(), taps->heldMilliseconds.begin(),
                            taps->heldMilliseconds.end());
        }
        const Spread spread = spreadOf(held);
        out << (length ? ", " : " ") << options.tapMilliseconds[length] << " ms taps "
            << fixed(spread.min, 2) << "-" << fixed(spread.max, 2) << " ms";
    }
    out << '\n';
}

void keyAndTieCounts(std::ostream& out, const Lineup& lineup) {
    out << "keys with no drawing within 1 s:";
    for (const MeasuredProgram* program : lineup.columns()) {
        // A program appears if it has key times or missed keys, so one whose keys all went
        // unanswered still shows its count, while one with neither is left out.
        if (!program->figures.keyToScreenMilliseconds.empty() || program->figures.keysUnanswered)
            out << ' ' << program->title << ' ' << program->figures.keysUnanswered << ';';
    }
    out << " ties retried: " << lineup.game.title << ' ' << lineup.game.figures.ties;
    if (lineup.before)
        out << ", " << lineup.before->title << ' ' << lineup.before->figures.ties;
    out << '\n';
}

} // namespace

void printResultTable(std::ostream& out, const Lineup& lineup, const Options& options,
                      const Box& window) {
    out << "yubikao beside bare Qt windows of the same size (" << window.width << "x"
        << window.height << "), in a private Xvfb 1024x768x24\n";
    // Through a launcher, the program is the launcher's first argument.
    const std::size_t program = options.launcher.empty() ? 0 : 1;
    // With a launcher, entry 0 of the command is the launcher and entry 1 the program; at throws
    // if there is no such entry.
    out << "  " << padded(lineup.game.title, 16) << lineup.game.command.at(program) << '\n';
    if (lineup.before)
        out << "  " << padded(lineup.before->title, 16) << lineup.before->command.at(program)
            << ", an earlier build, measured in the same run\n";
    if (!options.launcher.empty())
        out << "every program run through " << options.launcher << '\n';
    out << "  " << padded(lineup.bare.title, 16) << "a Qt main window that shows no text\n";
    out << "  " << padded(lineup.labelled.title, 16) << "the same showing " << options.bareLabel
        << " in " << options.bareFace << ", 14.25 pt (start-up only)\n";
    out << "each cell: median (min-max) over the runs; n = samples of each program\n";
    out << "turn waits: the bare window has no turns; it waits after the same Escape\n";
    out << "after the wait: the arrow key that ends it, the first key in " << options.idleSeconds
        << " s\n\n";

    out << padded("figure", kFigureWidth);
    for (const MeasuredProgram* program : lineup.columns())
        out << padded(program->title, kCellWidth);
    out << "runs\n";

    row(out, "start-up to first frame, ms", lineup, &ProgramFigures::startupMilliseconds, 1);
    row(out, "peak RSS, whole session, MiB", lineup, &ProgramFigures::sessionPeakMiB, 1);
    row(out, "peak RSS, start-up only, MiB", lineup, &ProgramFigures::startupPeakMiB, 1);
    const std::string seconds = std::to_string(options.idleSeconds) + " s, ";
    row(out, "idle " + seconds + "CPU %", lineup, &ProgramFigures::idleCpuPercent, 2);
    row(out, "idle " + seconds + "wakeups/s", lineup, &ProgramFigures::idleWakeupsPerSecond, 1);
    row(out, "turn waits " + seconds + "CPU %", lineup, &ProgramFigures::turnCpuPercent, 2);
    row(out, "turn waits " + seconds + "wakeups/s", lineup, &ProgramFigures::turnWakeupsPerSecond,
        1);
    row(out, "key to screen, ms", lineup, &ProgramFigures::keyToScreenMilliseconds, 2);
    row(out, "key to screen after the wait, ms", lineup, &ProgramFigures::keyAfterWaitMilliseconds,
        2);
    // These rows still belong to the table, so they come before the free-form lines.
    tapRows(out, lineup, options);
    tapSessions(out, lineup, options);
    keyAndTieCounts(out, lineup);
}
