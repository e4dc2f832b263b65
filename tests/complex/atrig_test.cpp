// Complex arcsine, arccosine and arctangent against MPC at 400 bits, with
// the values on the branch cuts that this calculator gives.
#include <gtest/gtest.h>

#include "complex/qcomplex.h"
#include "complex_sweep.h"
#include "func/qfunc.h"

namespace {

using csweep::around;
using csweep::box;
using csweep::im;
using csweep::re;

const std::vector<csweep::Region>& inverse_regions()
{
    // The roots s1 and s2, their products and the logarithm each add an
    // error of one or two units in the last place.
    static const std::vector<csweep::Region> regions = {
        {"whole range", box(1, QEXP_MAX), 8, csweep::Measure::conditioned, 25},
        {"|x|, |y| in 2^-40..2^40", box(QEXP_ONE - 40, QEXP_ONE + 40), 8},
        {"|z| > 2^160 (1e50 and beyond)", box(QEXP_ONE + 160, QEXP_MAX), 8, csweep::Measure::conditioned, 40},
        {"near the real axis, |x| < 1", box(QEXP_ONE - 40, QEXP_ONE - 1, csweep::TINY, QEXP_ONE - 40), 8},
        {"near the cut x > 1", box(QEXP_ONE + 1, QEXP_ONE + 60, csweep::TINY, QEXP_ONE - 40), 8},
        {"near +-1", around(1, 0, csweep::TINY, QEXP_ONE - 20), 8, csweep::Measure::conditioned, 60},
        {"near the imaginary axis", box(csweep::TINY, QEXP_ONE - 40, QEXP_ONE - 40, QEXP_ONE + 40), 8},
        {"near +-i", around(0, 1, csweep::TINY, QEXP_ONE - 20), 8},
    };
    return regions;
}

TEST(ComplexAsin, AgainstMpc)
{
    csweep::check_regions("qcasin", qcasin, [](mpc_ptr r, mpc_srcptr z) { mpc_asin(r, z, MPC_RNDNN); },
                          inverse_regions());
}

TEST(ComplexAcos, AgainstMpc)
{
    csweep::check_regions("qcacos", qcacos, [](mpc_ptr r, mpc_srcptr z) { mpc_acos(r, z, MPC_RNDNN); },
                          inverse_regions());
}

TEST(ComplexAtan, AgainstMpc)
{
    csweep::check_regions("qcatan", qcatan, [](mpc_ptr r, mpc_srcptr z) { mpc_atan(r, z, MPC_RNDNN); },
                          inverse_regions());
}

// On the real axis beyond +-1 (imaginary part zero with either sign word),
// asin and acos take the value of the side the real part's sign points to:
// from above for x > 1, from below for x < -1. MPC reads the zero's sign
// instead, so it is asked with that side's signed zero.
TEST(ComplexAsinAcos, RealAxisTakesTheSideOfTheRealPartsSign)
{
    const char* const xs[] = {"2", "-2", "1e60", "-1e60", "1.0000000000000000000001", "0.5", "-0.75", "1", "-1"};
    for (const char* x : xs) {
        for (qword sign : {qword{0}, QSIGN_NEG}) {
            qcomplex z;
            csweep::from_string(x, re(z));
            qclear(im(z));
            im(z)[0] = sign;
            oracle::Complex zz(400), e(400);
            oracle::to_mpc(z, zz);
            mpfr_set_zero(mpc_imagref(zz.v), re(z)[0] ? -1 : 1);
            for (int f = 0; f < 2; ++f) {
                qcomplex w;
                testing::internal::CaptureStdout();
                if (f == 0) {
                    qcasin(z, w);
                    mpc_asin(e, zz, MPC_RNDNN);
                } else {
                    qcacos(z, w);
                    mpc_acos(e, zz, MPC_RNDNN);
                }
                EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << x;
                EXPECT_LE(csweep::part_error(re(w), mpc_realref(e.v)), 8) << f << " " << x;
                EXPECT_LE(csweep::part_error(im(w), mpc_imagref(e.v)), 8) << f << " " << x;
            }
        }
    }
}

TEST(ComplexAsinAcos, Examples)
{
    qcomplex z, w;
    qnumber half_pi;
    qmov(qpi, half_pi);
    --half_pi[1];
    csweep::set(z, 1, 0);
    qcasin(z, w);
    EXPECT_TRUE(csweep::same(re(w), half_pi));
    EXPECT_EQ(im(w)[1], 0);
    qcacos(z, w);
    EXPECT_EQ(re(w)[1], 0);
    EXPECT_EQ(im(w)[1], 0);
}

TEST(ComplexAtan, Examples)
{
    qcomplex z, w;
    oracle::Complex zz(400), e(400);
    const char* const points[][2] = {
        {"1", "0"},      // pi/4
        {"0", "0.5"},    // i atanh 0.5
        {"0", "2"},      // pi/2 + i ln(3)/2: the principal value on the cut
        {"-0", "2"},     // -pi/2 + i ln(3)/2
        {"-0", "-3"},
        {"1e20", "0"},   // just below pi/2, not sent to -pi/2
        {"-1e20", "0"},
        {"1e-30", "2"},  // near pi/2 from the formula's side
        {"-1e-30", "-2"},
        {"1e-3000", "1"},  // the square of x underflows
        {"1e3000", "-1e2990"},
    };
    for (const auto& p : points) {
        csweep::from_string(p[0], re(z));
        csweep::from_string(p[1], im(z));
        qcatan(z, w);
        oracle::to_mpc(z, zz);
        mpc_atan(e, zz, MPC_RNDNN);
        EXPECT_LE(csweep::part_error(re(w), mpc_realref(e.v)), 8) << p[0] << " " << p[1];
        EXPECT_LE(csweep::part_error(im(w), mpc_imagref(e.v)), 8) << p[0] << " " << p[1];
    }
}

TEST(ComplexAtan, PlusMinusIReportTheSingularity)
{
    for (double y : {1.0, -1.0}) {
        for (qword previous_sign : {qword{0}, QSIGN_NEG}) {
            qcomplex z, w;
            csweep::set(z, 0, y);
            csweep::set(w, 5, 5);
            im(w)[0] = previous_sign;
            testing::internal::CaptureStdout();
            qcatan(z, w);
            EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nqcatan singularity error\n");
            EXPECT_EQ(re(w)[1], 0);
            EXPECT_EQ(im(w)[1], QEXP_MAX);
            EXPECT_EQ(im(w)[0], y > 0 ? 0 : QSIGN_NEG);
        }
    }
}

TEST(ComplexAtanReduce, CountIsExact)
{
    struct ReduceCase {
        const char* t;
        int n;  // t - n pi
    };
    const ReduceCase cases[] = {{"1.5", 0}, {"-1.5", 0}, {"3", 1}, {"-3", -1}, {"10", 3}, {"-4.8", -2}};
    for (const ReduceCase& c : cases) {
        qnumber t, u;
        csweep::from_string(c.t, t);
        qcatan_reduce(t, u);
        oracle::Real e(400), pi(400);
        oracle::to_mpfr(t, e);
        mpfr_const_pi(pi, MPFR_RNDN);
        mpfr_mul_si(pi, pi, c.n, MPFR_RNDN);
        mpfr_sub(e, e, pi, MPFR_RNDN);
        EXPECT_LE(oracle::ulp_error(u, e), 8) << c.t;
    }
    // pi/2 itself, at either sign, stays where it is.
    qnumber half_pi, u;
    qmov(qpi, half_pi);
    --half_pi[1];
    for (qword sign : {qword{0}, QSIGN_NEG}) {
        half_pi[0] = sign;
        qcatan_reduce(half_pi, u);
        EXPECT_TRUE(csweep::same(u, half_pi));
    }
}

// 4y/(x^2 + (1-y)^2) lands at the bottom of the range, and its quarter below it.
TEST(ComplexAtan, ImaginaryPartBelowTheRangeIsZero)
{
    qcomplex z, w;
    qcmov(qczero, z);
    re(z)[1] = static_cast<qword>(QEXP_ONE + 100);  // 2^100
    re(z)[3] = 0x8000;
    im(z)[1] = static_cast<qword>(QEXP_ONE - 16441);  // 2^-16441
    im(z)[3] = 0x8000;
    qcatan(z, w);
    EXPECT_EQ(im(w)[1], 0);
    EXPECT_EQ(re(w)[1], QEXP_ONE);  // just below pi/2
}

// A zero imaginary part of atan is +0 for a real argument, whatever its size,
// and otherwise carries the sign of ln((x^2 + (y+1)^2) / (x^2 + (y-1)^2)),
// which is that of y, also when the quarter of the logarithm underflows.
TEST(ComplexAtan, SignWordOfAZeroImaginaryPart)
{
    struct SignCase {
        const char* x;
        const char* y;
        qword sign;
    };
    const SignCase cases[] = {
        {"2", "0", 0},          {"-2", "0", 0},  {"1e60", "0", 0}, {"-1e60", "0", 0},
        {"1e3000", "1e-3000", 0}, {"1e3000", "-1e-3000", QSIGN_NEG},
        {"-1e3000", "-1e-3000", QSIGN_NEG},
    };
    for (const SignCase& c : cases) {
        qcomplex z, w;
        csweep::from_string(c.x, re(z));
        csweep::from_string(c.y, im(z));
        qcatan(z, w);
        EXPECT_EQ(im(w)[1], 0) << c.x << " " << c.y;
        EXPECT_EQ(im(w)[0], c.sign) << c.x << " " << c.y;
    }
}

}  // namespace

