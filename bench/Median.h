#pragma once

#include <algorithm>
#include <vector>

// The median of a benchmark's repetitions: steadier than the mean on a shared machine.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
