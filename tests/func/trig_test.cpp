// qsin and qcos against MPFR at 400 bits.
//
// Below 2^66 the reduction by a 336-bit pi leaves an absolute error of about
// |x| 2^-336 in the reduced argument: that is what those regions bound. From
// 2^66 on the reduction uses as many bits of 2/pi as the argument needs, and
// the result is right to a few units of its last place everywhere, near
// multiples of pi/2 included.
#include <gtest/gtest.h>

#include "func/qfunc.h"
#include "func_sweep.h"

namespace {

using sweep::magnitudes;
using sweep::uniform;

// k pi/2 + d for a random k of kbits bits and d of magnitude 2^dlo .. 2^dhi,
// rounded to 336 bits; when d is below half a unit of the argument's last
// place this is the qnumber nearest to a multiple of pi/2.
sweep::Draw near_half_pi_multiple(int kbits, int dlo, int dhi)
{
    return [=](std::mt19937_64& rng, qword* q) {
        oracle::Real k(kbits + 8), x(kbits + 1200), d(400);
        mpfr_set_ui(k, 1, MPFR_RNDN);
        for (int b = 1; b < kbits; ++b) {
            mpfr_mul_2si(k, k, 1, MPFR_RNDN);
            if (rng() & 1)
                mpfr_add_ui(k, k, 1, MPFR_RNDN);
        }
        mpfr_const_pi(x, MPFR_RNDN);
        mpfr_mul(x, x, k, MPFR_RNDN);
        mpfr_div_2si(x, x, 1, MPFR_RNDN);
        qnumber dq;
        oracle::random_qnumber(rng, dq, QEXP_BIAS + dlo + 1, QEXP_BIAS + dhi);
        oracle::to_mpfr(dq, d);
        mpfr_add(x, x, d, MPFR_RNDN);
        oracle::from_mpfr(x, q);
    };
}

// Regions where the result stays away from zero are measured relative to the
// result; where |x| is large or the result may be near zero, the working-pi
// reduction is measured by its absolute error per unit of |x| instead.
void check_sin_cos(const sweep::Ours& ours, const sweep::Exact& exact, const char* name,
                   const sweep::Draw& away_from_zeros)
{
    const auto label = [name](const char* region) { return std::string(name) + " " + region; };
    constexpr auto absolute = sweep::Measure::absolute_per_argument;
    sweep::check_regions(
        ours, exact,
        {
            {label("near 0 (2^-300..2^-8)"), magnitudes(-300, -8), 48},
            {label("away from its zeros"), away_from_zeros, 48},
            {label("[-100, 100], absolute"), uniform(-100, 100), 32, absolute},
            {label("2^7..2^20, absolute"), magnitudes(7, 20), 16, absolute},
            {label("2^20..2^66 (336-bit pi), absolute"), magnitudes(20, 66), 16, absolute},
            {label("near k pi/2, k < 2^10, d 2^-60..2^-20, absolute"), near_half_pi_multiple(10, -60, -20), 16,
             absolute},
            {label("2^66..2^16641 (long 2/pi)"), magnitudes(66, 16641), 48},
            {label("2^66..2^400 (long 2/pi)"), magnitudes(66, 400), 48},
            {label("nearest to k pi/2, k of 200 bits"), near_half_pi_multiple(200, -2000, -1000), 48},
            {label("nearest to k pi/2, k of 68 bits (result near 2^-270)"), near_half_pi_multiple(68, -2000, -1000),
             48},
        });
}

TEST(Sin, AgainstMpfr)
{
    check_sin_cos(qsin, [](mpfr_ptr r, mpfr_srcptr x) { mpfr_sin(r, x, MPFR_RNDN); }, "qsin",
                  uniform(-1.5707, 1.5707));
}

TEST(Cos, AgainstMpfr)
{
    check_sin_cos(qcos, [](mpfr_ptr r, mpfr_srcptr x) { mpfr_cos(r, x, MPFR_RNDN); }, "qcos", uniform(-1, 1));
}

// sin c as the reduction with the 336-bit pi gives it, modelled in MPFR: q = c / (pi/2)
// rounded to 336 bits, r = (q - floor q) pi/2 rounded, mirrored in odd quadrants,
// and the exact sine of that r. For c near 2^66 it differs from the sine of c
// by about 2^-270, some 2^60 units of the last place of a result near 1.
void working_pi_sin(mpfr_srcptr c, mpfr_ptr result)
{
    oracle::Real half_pi(336), q(336), j(336), r(336), quadrant(336);
    oracle::to_mpfr(qpi, half_pi);
    mpfr_div_2ui(half_pi, half_pi, 1, MPFR_RNDN);
    mpfr_div(q, c, half_pi, MPFR_RNDN);
    mpfr_floor(j, q);
    mpfr_sub(r, q, j, MPFR_RNDN);  // exact
    mpfr_mul(r, r, half_pi, MPFR_RNDN);
    mpfr_div_2ui(quadrant, j, 2, MPFR_RNDN);
    mpfr_frac(quadrant, quadrant, MPFR_RNDN);
    mpfr_mul_2ui(quadrant, quadrant, 2, MPFR_RNDN);
    const long m = mpfr_get_si(quadrant, MPFR_RNDN);
    if (m & 1)
        mpfr_sub(r, half_pi, r, MPFR_RNDZ);  // a difference is truncated
    mpfr_sin(result, r, MPFR_RNDN);
    if (m >= 2)
        mpfr_neg(result, result, MPFR_RNDN);
}

TEST(Cos, BelowTwoTo66TheWorkingPiReducesEvenWhenPiOver2MinusXReachesIt)
{
    // cos x is sin(pi/2 - x), reduced with the working pi for every |x| < 2^66;
    // for x just above -2^66 the difference pi/2 - x rounds to 2^66 or more.
    for (const double below : {1.5, 1.0, 0.25, 0x1p-200}) {
        oracle::Real x(400), c(400), want(400);
        mpfr_set_si_2exp(x, -1, 66, MPFR_RNDN);
        mpfr_add_d(x, x, below, MPFR_RNDN);
        qnumber xq, cq, got;
        oracle::from_mpfr(x, xq);
        qmov(qpi, cq);
        cq[1] = static_cast<qword>(cq[1] - 1);
        qsub(xq, cq, cq);
        ASSERT_GE(cq[1], QEXP_BIAS + 67) << "pi/2 - x stays below 2^66 for -2^66 + " << below;
        oracle::to_mpfr(cq, c);
        working_pi_sin(c, want);
        qcos(xq, got);
        EXPECT_LE(oracle::ulp_error(got, want), 48) << "x = -2^66 + " << below << ": got " << oracle::to_string(got, 40)
                                                     << ", want " << oracle::to_string(want, 40);
    }
}

TEST(SinCos, HugeArgumentsKeepPythagoras)
{
    // An identity check independent of MPFR's reduction: sin^2 + cos^2 = 1.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 200; ++i) {
        qnumber x, s, c, sum;
        oracle::random_qnumber(rng, x, QEXP_BIAS + 67, QEXP_MAX);
        qsin(x, s);
        qcos(x, c);
        qmul(s, s, s);
        qmul(c, c, c);
        qadd(s, c, sum);
        oracle::Real one(400);
        mpfr_set_ui(one, 1, MPFR_RNDN);
        EXPECT_LE(oracle::ulp_error(sum, one), 64) << oracle::to_string(x);
    }
}

}  // namespace
