// The real functions beside MPFR's at 336 bits, on the same arguments in the
// same run: "<function>/ours" and "<function>/mpfr".
#include <benchmark/benchmark.h>

#include <mpfr.h>

#include "func/qfunc.h"
#include "real_pairs.h"

namespace {

using real_pairs::register_pair;

// x^2.75, the real-power path of qpow, beside mpfr_pow.
void pow_ours(const qword* x, qword* y)
{
    static const qnumber p = {0, QEXP_BIAS + 2, 0, 0xB000};  // 0.6875 * 2^2
    qpow(x, p, y);
}
int pow_mpfr(mpfr_ptr y, mpfr_srcptr x, mpfr_rnd_t rnd)
{
    struct Exponent {
        mpfr_t v;
        Exponent()
        {
            mpfr_init2(v, 64);
            mpfr_set_d(v, 2.75, MPFR_RNDN);
        }
    };
    static Exponent p;
    return mpfr_pow(y, x, p.v, rnd);
}
int floor_mpfr(mpfr_ptr y, mpfr_srcptr x, mpfr_rnd_t) { return mpfr_floor(y, x); }

const bool registered = [] {
    register_pair("qexp", qexp, mpfr_exp, -50, 50);
    register_pair("qlog", qlog, mpfr_log, 1e-3, 1e3);
    register_pair("qsin", qsin, mpfr_sin, -10, 10);
    register_pair("qcos", qcos, mpfr_cos, -10, 10);
    register_pair("qsin_huge", qsin, mpfr_sin, 1e30, 1e40);
    register_pair("qatan", qatan, mpfr_atan, -10, 10);
    register_pair("qsqrt", qsqrt, mpfr_sqrt, 1e-3, 1e3);
    register_pair("qpow", pow_ours, pow_mpfr, 0.1, 10);
    register_pair("qtanh", qtanh, mpfr_tanh, -2, 2);
    register_pair("qsinh", qsinh, mpfr_sinh, -0.4, 0.4);
    register_pair("qfloor", qfloor, floor_mpfr, -1e6, 1e6);
    return true;
}();

}  // namespace
