/*
 * Sorts its own copy of the samples; 9, 2, 4, 11 gives median 6.5, and no samples give zeros.
 */
#include "Figures.h"

#include <algorithm>

Spread spreadOf(std::vector<double> samples) {
    if (samples.empty())
        return {};
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    const double median =
        samples.size() % 2 == 1 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2.0;
    return {median, samples.front(), samples.back(), samples.size()};
}
