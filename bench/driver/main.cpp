// yubikao-bench: start-up, memory, idle cost, key-to-screen latency and short taps of the game,
// each measured beside bare Qt windows (and an earlier build, if given) in the same private X
// server and the same run.

#include "Options.h"
#include "PrivateXServer.h"
#include "ResultTable.h"
#include "Sessions.h"
#include "Targets.h"
#include "XConnection.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace {

// A private folder for the programs' runtime files and their output, gone after the run.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "yubikao-bench-XXXXXX");
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a scratch folder");
        path_ = pattern; // mkdtemp makes it 0700, as XDG_RUNTIME_DIR must be
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void showLog(const std::filesystem::path& log) {
    std::ifstream text(log);
    if (text.peek() == std::ifstream::traits_type::eof())
        return;
    std::cerr << "what the programs printed:\n" << text.rdbuf() << '\n';
}

// The command that runs program, through the launcher when there is one.
std::vector<std::string> commandOf(const Options& options, std::vector<std::string> program) {
    if (!options.launcher.empty())
        program.insert(program.begin(), options.launcher);
    return program;
}

int run(const Options& options) {
    ScratchFolder scratch;
    const std::filesystem::path log = scratch.path() / "programs.log";
    try {
        PrivateXServer server("1024x768x24");
        XConnection x(server.display());
        Sessions sessions(x, {server.display(), scratch.path(), log}, options);

        // The first start of each program fills the page cache and font caches; it counts
        // for nothing, but it tells the game window's size, which the bare windows copy.
        std::cerr << "warming up\n";
        Lineup lineup;
        lineup.game = {"yubikao", commandOf(options, {options.game}), {}};
        const Box window = sessions.startOnly(lineup.game.command, nullptr);
        if (!options.baseline.empty()) {
            lineup.before =
                MeasuredProgram{"yubikao before", commandOf(options, {options.baseline}), {}};
            sessions.startOnly(lineup.before->command, nullptr);
        }
        const std::vector<std::string> bare = commandOf(
            options, {options.bare, std::to_string(window.width), std::to_string(window.height)});
        lineup.bare = {"bare window", bare, {}};
        lineup.labelled = {"bare + label", bare, {}};
        lineup.labelled.command.push_back(options.bareLabel);
        lineup.labelled.command.push_back(options.bareFace);
        sessions.startOnly(lineup.bare.command, nullptr);
        sessions.startOnly(lineup.labelled.command, nullptr);

        // The programs take turns, so that anything slowing the machine for a while weighs on
        // all of them.
        for (int session = 1; session <= options.sessions; ++session) {
            const std::string of = "session " + std::to_string(session) + " of " +
                                   std::to_string(options.sessions) + ": ";
            std::cerr << of << lineup.game.title << '\n';
            sessions.game(lineup.game.command, lineup.game.figures);
            if (lineup.before) {
                std::cerr << of << lineup.before->title << '\n';
                sessions.game(lineup.before->command, lineup.before->figures);
            }
            std::cerr << of << lineup.bare.title << '\n';
            sessions.bare(lineup.bare.command, lineup.bare.figures);
            sessions.startOnly(lineup.labelled.command, &lineup.labelled.figures);
        }
        std::cerr << options.extraStarts << " more start-ups of each\n";
        for (int start = 0; start < options.extraStarts; ++start) {
            for (MeasuredProgram* program : lineup.columns())
                sessions.startOnly(program->command, &program->figures);
        }
        std::cerr << '\n';
        printResultTable(std::cout, lineup, options, window);
        std::cout << '\n';
        printRatios(std::cout, lineup);
        std::cout << '\n';
        if (options.sessions > 0)
            printTargets(std::cout, lineup, options);
        else
            std::cout << "targets: not judged, start-up only (--sessions 0)\n";
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "yubikao-bench: " << error.what() << '\n';
        showLog(log);
        return EXIT_FAILURE;
    }
}

} // namespace

int main(int argc, char* argv[]) {
    try {
        const Options options = parseOptions(argc, argv);
        if (options.help) {
            std::cout << usageText();
            return EXIT_SUCCESS;
        }
        return run(options);
    } catch (const UsageError& error) {
        std::cerr << "yubikao-bench: " << error.what() << "\n\n" << usageText();
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "yubikao-bench: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
