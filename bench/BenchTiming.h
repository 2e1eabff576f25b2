#pragma once
// Timing helpers shared by the benchmarks.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace bench {

// Best of `runs` runs, in milliseconds: the least disturbed figure.
inline double bestMs(int runs, const std::function<void()>& work) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> dt = std::chrono::steady_clock::now() - t0;
        best = std::min(best, dt.count());
    }
    return best;
}

// One line comparing the session layer with the raw C API on the same work.
inline void reportRatio(const char* what, double layer, double raw) {
    std::printf("%-44s layer %9.3f ms   raw %9.3f ms   ratio %5.2fx\n", what, layer, raw,
                layer / raw);
}

}  // namespace bench
