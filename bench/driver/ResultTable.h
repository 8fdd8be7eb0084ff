#pragma once

#include "Box.h"
#include "Figures.h"
#include "Options.h"

#include <ostream>

// Prints the figures of both programs side by side, then each target with PASS or MISS.
void printResultTable(std::ostream& out, const ProgramFigures& game, const ProgramFigures& bare,
                      const Options& options, const Box& window);
