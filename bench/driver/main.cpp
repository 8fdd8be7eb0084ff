// yubikao-bench: start-up, memory, idle cost, key-to-screen latency and short taps of the game,
// each measured beside a bare Qt window in the same private X server and the same run.

#include "Options.h"
#include "PrivateXServer.h"
#include "ResultTable.h"
#include "Sessions.h"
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

} // namespace

int main(int argc, char* argv[]) {
    const Options options = parseOptions(argc, argv);
    ScratchFolder scratch;
    const std::filesystem::path log = scratch.path() / "programs.log";
    try {
        PrivateXServer server("1024x768x24");
        XConnection x(server.display());
        Sessions sessions(x, {server.display(), scratch.path(), log}, options);

        // The first start of each program fills the page cache and font caches; it counts
        // for nothing, but it tells the game window's size, which the bare window copies.
        std::cerr << "warming up\n";
        const std::vector<std::string> game{options.game};
        const Box window = sessions.startOnly(game, nullptr);
        std::vector<std::string> bare{options.bare, std::to_string(window.width),
                                      std::to_string(window.height)};
        if (!options.bareLabel.empty())
            bare.push_back(options.bareLabel);
        sessions.startOnly(bare, nullptr);

        // The two programs take turns, so that anything slowing the machine for a while
        // weighs on both.
        ProgramFigures gameFigures;
        ProgramFigures bareFigures;
        for (int session = 1; session <= options.sessions; ++session) {
            std::cerr << "session " << session << " of " << options.sessions << ": yubikao\n";
            sessions.game(game, gameFigures);
            std::cerr << "session " << session << " of " << options.sessions << ": bare window\n";
            sessions.bare(bare, bareFigures);
        }
        std::cerr << options.extraStarts << " more start-ups of each\n";
        for (int start = 0; start < options.extraStarts; ++start) {
            sessions.startOnly(game, &gameFigures);
            sessions.startOnly(bare, &bareFigures);
        }
        std::cerr << '\n';
        printResultTable(std::cout, gameFigures, bareFigures, options, window);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "yubikao-bench: " << error.what() << '\n';
        showLog(log);
        return EXIT_FAILURE;
    }
}
