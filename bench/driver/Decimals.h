#pragma once

#include <string>

// Numbers as the table prints them, with a fixed count of decimals. Streams, not printf: the
// count of decimals varies by row, and a format string built at run time is a bug waiting.
std::string fixed(double value, int decimals);

// The same with a sign always shown: "+0.4", "-1.2", and "0.0" for what rounds to zero.
std::string signedFixed(double value, int decimals);
