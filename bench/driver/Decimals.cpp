#include "Decimals.h"

#include <cmath>
#include <iomanip>
#include <sstream>

namespace {

// A value that prints as zero prints as plain zero: "-0.00" would read as a regression.
double cleared(double value, int decimals) {
    return std::abs(value) < 0.5 * std::pow(10.0, -decimals) ? 0.0 : value;
}

} // namespace

std::string fixed(double value, int decimals) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << cleared(value, decimals);
    return text.str();
}

std::string signedFixed(double value, int decimals) {
    const double shown = cleared(value, decimals);
    if (shown == 0.0)
        return fixed(shown, decimals);
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << std::showpos << shown;
    return text.str();
}
