#pragma once
// Timing helpers shared by the benchmarks. Figures are medians with their
// spread (the lowest and the highest run); a comparison times its two sides
// in interleaved pairs, so that whatever else the machine does falls on
// both, and reports the median of the pairs' ratios.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

// Milliseconds of one run of `work`.
inline double timeMs(const std::function<void()>& work) {
    const auto t0 = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

struct Spread {
    double median = 0, low = 0, high = 0;
};

inline Spread spreadOf(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {median, v.front(), v.back()};
}

// `runs` runs of `work` after one warm-up run.
inline Spread timesMs(int runs, const std::function<void()>& work) {
    work();
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) t.push_back(timeMs(work));
    return spreadOf(t);
}

// "12.345 ms (11.900-13.020)".
inline void printSpread(const char* what, const Spread& s, const char* unit = "ms",
                        double scale = 1) {
    std::printf("%-52s %9.3f %s (%.3f-%.3f)\n", what, s.median * scale, unit, s.low * scale,
                s.high * scale);
}

struct Pair {
    Spread a, b, ratio;  // ratio: a / b per pair
};

// `pairs` interleaved pairs of runs of `a` and `b` (which side goes first
// alternates), after one warm-up run of each.
inline Pair pairedMs(int pairs, const std::function<void()>& a, const std::function<void()>& b) {
    a();
    b();
    std::vector<double> ta, tb, ratio;
    for (int i = 0; i < pairs; ++i) {
        double x, y;
        if (i % 2) {
            y = timeMs(b);
            x = timeMs(a);
        } else {
            x = timeMs(a);
            y = timeMs(b);
        }
        ta.push_back(x);
        tb.push_back(y);
        ratio.push_back(x / y);
    }
    return {spreadOf(ta), spreadOf(tb), spreadOf(ratio)};
}

// One line comparing two ways of the same work; `a` and `b` say what each
// side does.
inline void reportPair(const char* what, const char* a, const char* b, const Pair& p) {
    std::printf(
        "%s\n  %-20s %9.3f ms (%.3f-%.3f)\n  %-20s %9.3f ms (%.3f-%.3f)\n"
        "  ratio %5.2fx (%.2f-%.2f), median of %s\n",
        what, a, p.a.median, p.a.low, p.a.high, b, p.b.median, p.b.low, p.b.high, p.ratio.median,
        p.ratio.low, p.ratio.high, "interleaved pairs");
}

}  // namespace bench
