// qlog against MPFR at 400 bits.
#include <gtest/gtest.h>

#include "func/qfunc.h"
#include "func_sweep.h"

namespace {

// 1 + d with d of magnitude 2^lo .. 2^hi, either sign.
sweep::Draw near_one(int lo, int hi)
{
    // The draw adds 1 to a random d whose exponent word lies in QEXP_BIAS + lo + 1 .. QEXP_BIAS +
    // hi and whose sign is random, so arguments fall just above or just below 1.
    return [=](std::mt19937_64& rng, qword* q) {
        qnumber d;
        oracle::random_qnumber(rng, d, QEXP_BIAS + lo + 1, QEXP_BIAS + hi);
        // 800 bits hold 1 + d exactly even for d near 2^-300, so the only rounding is the one in
        // from_mpfr.
        oracle::Real r(800);
        oracle::to_mpfr(d, r);
        mpfr_add_ui(r, r, 1, MPFR_RNDN);
        // The argument is the qnumber nearest to 1 + d.
        oracle::from_mpfr(r, q);
    };
}

TEST(Log, AgainstMpfr)
{
    // Near 1 the result is close to zero, which makes a relative error bound hardest to keep.
    sweep::check_regions(qlog, [](mpfr_ptr r, mpfr_srcptr x) { mpfr_log(r, x, MPFR_RNDN); },
                         {
                             {"qlog whole range", sweep::magnitudes(-16638, 16641, true), 4},
                             {"qlog [1/2, 2)", sweep::magnitudes(-1, 1, true), 4},
                             {"qlog near 1 (1 + 2^-300..2^-4)", near_one(-300, -4), 6},
                             {"qlog huge (2^16000..2^16641)", sweep::magnitudes(16000, 16641, true), 4},
                             {"qlog tiny (2^-16638..2^-16000)", sweep::magnitudes(-16638, -16000, true), 4},
                         });
}

}  // namespace
