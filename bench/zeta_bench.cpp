// The zeta function and the dilogarithm beside MPFR at 336 bits (mpfr_zeta
// less 1, mpfr_li2 on real arguments), and the polylogarithm at the points
// whose PARI/GP times the report compares.
#include <benchmark/benchmark.h>

#include <mpfr.h>

#include "complex/qcomplex.h"
#include "func/qfunc.h"
#include "real_pairs.h"

namespace {

using real_pairs::register_pair;

int zetac_mpfr(mpfr_ptr y, mpfr_srcptr s, mpfr_rnd_t rnd)
{
    const int inexact = mpfr_zeta(y, s, rnd);
    mpfr_sub_ui(y, y, 1, rnd);
    return inexact;
}

// Li_2 of a real x < 1 through the complex polylogarithm.
void li2_ours(const qword* x, qword* y)
{
    qcomplex z, w;
    qmov(x, z);
    qclear(z + NQ);
    qpolylog(2, z, w);
    qmov(w, y);
}

// Li_n(z) at one point, as PARI/GP's polylog is timed on it.
void register_polylog(const char* name, int n, const char* re, const char* im)
{
    benchmark::RegisterBenchmark(name, [n, re, im](benchmark::State& state) {
        qcomplex z, w;
        asctoq(re, z);
        asctoq(im, z + NQ);
        for (auto _ : state) {
            qpolylog(static_cast<std::int16_t>(n), z, w);
            benchmark::DoNotOptimize(w);
        }
    });
}

const bool registered = [] {
    register_pair("zetac", zetac, zetac_mpfr, 1.5, 3.5);
    register_pair("zetac_large", zetac, zetac_mpfr, 20, 60);
    register_pair("zetac_negative", zetac, zetac_mpfr, -30, -0.6);
    register_pair("li2", li2_ours, mpfr_li2, -3, 0.99);
    register_polylog("polylog Li3(0.5+0.5i)", 3, "0.5", "0.5");
    register_polylog("polylog Li2(0.3)", 2, "0.3", "0");
    register_polylog("polylog Li2(-0.9+0.1i)", 2, "-0.9", "0.1");
    register_polylog("polylog Li5(3+4i)", 5, "3", "4");
    return true;
}();

}  // namespace
