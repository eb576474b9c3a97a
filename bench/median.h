#pragma once

#include <algorithm>
#include <vector>

namespace tarvex::bench {

// The middle value of the runs (the mean of the two middle ones for an even count): one slow run,
// when the machine is busy elsewhere, does not move it.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace tarvex::bench
