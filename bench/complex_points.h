// The 64 complex points on which the benchmarks of the complex special
// functions run, the same as their PARI/GP scripts (*_gp.gp) compute:
// z_k = (re0 + ((37 k) mod re_steps) / 10 + 0.05) + i (im0 + ((53 k) mod im_steps) / 10 + 0.07),
// k = 0 .. 63.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "core/qnumber.h"

namespace complex_points {

constexpr int POINTS = 64;

inline std::vector<std::vector<qword>> make(int re0, int re_steps, int im0, int im_steps)
{
    std::vector<std::vector<qword>> points(POINTS, std::vector<qword>(NC));
    for (int k = 0; k < POINTS; ++k) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", re0 + (37 * k % re_steps) / 10.0 + 0.05);
        asctoq(text, points[k].data());
        std::snprintf(text, sizeof text, "%.2f", im0 + (53 * k % im_steps) / 10.0 + 0.07);
        asctoq(text, points[k].data() + NQ);
    }
    return points;
}

// The benchmark `name` of f(z, w) over the points, one after the other.
template <class F>
void register_on(const char* name, F f, std::vector<std::vector<qword>> points)
{
    benchmark::RegisterBenchmark(name, [f, points](benchmark::State& state) {
        qcomplex w;
        int i = 0;
        for (auto _ : state) {
            f(points[i].data(), w);
            benchmark::DoNotOptimize(w);
            i = (i + 1) % POINTS;
        }
    });
}

}  // namespace complex_points
