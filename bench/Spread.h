#pragma once

#include <algorithm>
#include <vector>

// The median, 99th percentile and largest of a set of measurements (all 0 for none): how the
// benchmarks that time frames or calls one by one report them.
struct Spread {
    double median = 0;
    double p99 = 0;
    double max = 0;
};

inline Spread spreadOf(std::vector<double> values)
{
    Spread s;
    if (values.empty()) {
        return s;
    }
    std::sort(values.begin(), values.end());
    s.median = values[values.size() / 2];
    s.p99 = values[std::min(values.size() - 1, values.size() * 99 / 100)];
    s.max = values.back();
    return s;
}
