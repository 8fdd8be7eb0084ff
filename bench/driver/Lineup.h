#pragma once

#include "Figures.h"

#include <optional>
#include <string>
#include <vector>

// One program a run measures: a column of the table.
struct MeasuredProgram {
    std::string title; // the column's heading, ASCII
    std::vector<std::string> command;
    ProgramFigures figures;
};

// The programs of one run, in the order of the table's columns. The game and its earlier build
// go through whole sessions, the bare window through the same without turns; the bare window
// with a label is only started and ended, for its start-up time and memory.
struct Lineup {
    MeasuredProgram game;
    std::optional<MeasuredProgram> before;
    MeasuredProgram bare;
    MeasuredProgram labelled;

    std::vector<MeasuredProgram*> columns() { return columnsOf<MeasuredProgram>(*this); }
    std::vector<const MeasuredProgram*> columns() const {
        return columnsOf<const MeasuredProgram>(*this);
    }

private:
    template <typename Program, typename Self> static std::vector<Program*> columnsOf(Self& self) {
        std::vector<Program*> all{&self.game};
        if (self.before)
            all.push_back(&*self.before);
        all.push_back(&self.bare);
        all.push_back(&self.labelled);
        return all;
    }
};
