#pragma once

#include "Lineup.h"
#include "Options.h"

#include <ostream>

// How much the game asks of the machine beyond the bare windows: ratios of medians.
void printRatios(std::ostream& out, const Lineup& lineup);

// Each target with PASS or MISS and the figure that decided it. Without an earlier build in
// the lineup, says that "no worse than before" was not judged.
void printTargets(std::ostream& out, const Lineup& lineup, const Options& options);
