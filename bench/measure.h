#pragma once

// The median of a benchmark's samples, as every in-process benchmark
// reports it.

#include <algorithm>
#include <vector>

namespace hueloom::bench {

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace hueloom::bench
