#pragma once

#include "Box.h"
#include "Lineup.h"
#include "Options.h"

#include <ostream>

// Prints every program's figures side by side, one column each, with what each column is.
void printResultTable(std::ostream& out, const Lineup& lineup, const Options& options,
                      const Box& window);
