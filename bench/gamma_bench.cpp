// The gamma family: real gamma and log gamma beside MPFR at 336 bits, and
// the complex gamma and log gamma on the points that gamma_gp.gp times in
// PARI/GP (MPC has no gamma function to stand beside them).
#include <benchmark/benchmark.h>

#include <mpfr.h>

#include <cstdio>
#include <vector>

#include "complex/qcomplex.h"
#include "func/qfunc.h"
#include "real_pairs.h"

namespace {

using real_pairs::register_pair;

// ln |Gamma(x)| for either sign, as qlgamr gives it.
int lgamma_mpfr(mpfr_ptr y, mpfr_srcptr x, mpfr_rnd_t rnd)
{
    int sign = 0;
    return mpfr_lgamma(y, &sign, x, rnd);
}

constexpr int POINTS = 64;

// z_k = (-10 + ((37 k) mod 400) / 10 + 0.05) + i (-30 + ((53 k) mod 600) / 10 + 0.07),
// k = 0 .. 63: real parts in (-10, 30), imaginary parts in (-30, 30).
std::vector<std::vector<qword>> complex_points()
{
    std::vector<std::vector<qword>> points(POINTS, std::vector<qword>(NC));
    for (int k = 0; k < POINTS; ++k) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", -10 + (37 * k % 400) / 10.0 + 0.05);
        asctoq(text, points[k].data());
        std::snprintf(text, sizeof text, "%.2f", -30 + (53 * k % 600) / 10.0 + 0.07);
        asctoq(text, points[k].data() + NQ);
    }
    return points;
}

void register_complex(const char* name, void (*f)(const qword*, qword*))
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

const bool registered = [] {
    register_pair("qgammar", qgammar, mpfr_gamma, 0.5, 60);
    register_pair("qgammar_negative", qgammar, mpfr_gamma, -60, -0.5);
    register_pair("qgammar_large", qgammar, mpfr_gamma, 100, 1700);
    register_pair("qlgamr", qlgamr, lgamma_mpfr, 0.5, 60);
    register_pair("qlgamr_large", qlgamr, lgamma_mpfr, 100, 1e6);
    register_complex("qcgamma(|Re|,|Im| to 30)", qcgamma);
    register_complex("qlgam(|Re|,|Im| to 30)", qlgam);
    return true;
}();

}  // namespace
