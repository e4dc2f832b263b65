// The error function family: real erf beside MPFR's at 336 bits, and the
// complex erf, the Faddeeva function and Kummer's function on the points
// that erf_gp.gp times in PARI/GP (MPC has none of them).
#include <benchmark/benchmark.h>

#include <mpfr.h>

#include <cstdio>
#include <vector>

#include "complex/qcomplex.h"
#include "func/qfunc.h"
#include "real_pairs.h"

namespace {

using real_pairs::register_pair;

void real_erf(const qword* x, qword* y)
{
    qcomplex z, w;
    qmov(x, z);
    qclear(z + NQ);
    qcerf(z, w);
    qmov(w, y);
}

constexpr int POINTS = 64;

// z_k = (-5 + ((37 k) mod 100) / 10 + 0.05) + i (-5 + ((53 k) mod 100) / 10 + 0.07),
// k = 0 .. 63: both parts in (-5, 5).
std::vector<std::vector<qword>> complex_points()
{
    std::vector<std::vector<qword>> points(POINTS, std::vector<qword>(NC));
    for (int k = 0; k < POINTS; ++k) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", -5 + (37 * k % 100) / 10.0 + 0.05);
        asctoq(text, points[k].data());
        std::snprintf(text, sizeof text, "%.2f", -5 + (53 * k % 100) / 10.0 + 0.07);
        asctoq(text, points[k].data() + NQ);
    }
    return points;
}

template <class F>
void register_complex(const char* name, F f)
{
    benchmark::RegisterBenchmark(name, [f](benchmark::State& state) {
        static const std::vector<std::vector<qword>> points = complex_points();
        qcomplex w;
        int i = 0;
        for (auto _ : state) {
            f(points[i].data(), w);
            benchmark::DoNotOptimize(w);
            i = (i + 1) % POINTS;
        }
    });
}

// M(0.3 + 0.2i; 1.7 - 0.4i; z)
void confhyp_at(const qword* z, qword* w)
{
    static qcomplex a, b;
    static const bool ready = [] {
        asctoq("0.3", a);
        asctoq("0.2", a + NQ);
        asctoq("1.7", b);
        asctoq("-0.4", b + NQ);
        return true;
    }();
    (void)ready;
    qconfhyp(a, b, z, w);
}

const bool registered = [] {
    register_pair("erf [0.1, 3]", real_erf, mpfr_erf, 0.1, 3);
    register_pair("erf [3, 10]", real_erf, mpfr_erf, 3, 10);
    register_pair("erf [10, 30]", real_erf, mpfr_erf, 10, 30);
    register_complex("qcerf(|Re|,|Im| to 5)", qcerf);
    register_complex("qcerfw(|Re|,|Im| to 5)", qcerfw);
    register_complex("qconfhyp(0.3+0.2i, 1.7-0.4i, |Re|,|Im| to 5)", confhyp_at);
    return true;
}();

}  // namespace
