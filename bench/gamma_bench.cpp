// The gamma family: real gamma and log gamma beside MPFR at 336 bits, and
// the complex gamma and log gamma on the points that gamma_gp.gp times in
// PARI/GP (MPC has no gamma function to stand beside them).
#include <benchmark/benchmark.h>

#include <mpfr.h>

#include "complex/qcomplex.h"
#include "func/qfunc.h"
#include "complex_points.h"
#include "real_pairs.h"

namespace {

using real_pairs::register_pair;

// ln |Gamma(x)| for either sign, as qlgamr gives it.
int lgamma_mpfr(mpfr_ptr y, mpfr_srcptr x, mpfr_rnd_t rnd)
{
    int sign = 0;
    return mpfr_lgamma(y, &sign, x, rnd);
}

const bool registered = [] {
    register_pair("qgammar", qgammar, mpfr_gamma, 0.5, 60);
    register_pair("qgammar_negative", qgammar, mpfr_gamma, -60, -0.5);
    register_pair("qgammar_large", qgammar, mpfr_gamma, 100, 1700);
    register_pair("qlgamr", qlgamr, lgamma_mpfr, 0.5, 60);
    register_pair("qlgamr_large", qlgamr, lgamma_mpfr, 100, 1e6);
    // real parts in (-10, 30), imaginary parts in (-30, 30)
    const auto points = complex_points::make(-10, 400, -30, 600);
    complex_points::register_on("qcgamma(|Re|,|Im| to 30)", qcgamma, points);
    complex_points::register_on("qlgam(|Re|,|Im| to 30)", qlgam, points);
    return true;
}();

}  // namespace
