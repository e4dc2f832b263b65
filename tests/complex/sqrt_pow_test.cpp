// Complex square root and power against MPC at 400 bits.
#include <gtest/gtest.h>

#include <cmath>

#include "complex/qcomplex.h"
#include "complex_sweep.h"

namespace {

using csweep::box;
using csweep::im;
using csweep::re;

TEST(ComplexSqrt, AgainstMpc)
{
    csweep::check_regions("qcsqrt", qcsqrt, [](mpc_ptr r, mpc_srcptr z) { mpc_sqrt(r, z, MPC_RNDNN); },
                          {
                              {"whole range", box(1, QEXP_MAX), 4},
                              {"|x|, |y| in 2^-40..2^40", box(QEXP_ONE - 40, QEXP_ONE + 40), 4},
                              {"near the negative real axis", csweep::around(-3, 0, 1, QEXP_ONE - 40), 4},
                              {"near the positive real axis", csweep::around(3, 0, 1, QEXP_ONE - 40), 4},
                              // The imaginary part does not survive the scaling, and is put back.
                              {"|y| below |x| 2^-16640", box(QEXP_MAX - 100, QEXP_MAX, 1, 300), 4},
                          });
}

struct RootCase {
    double x, y;
    bool negative_zero_im;
    double re, im;
};

TEST(ComplexSqrt, Examples)
{
    const RootCase cases[] = {
        {-4, 0, false, 0, 2},   // +i sqrt 4 ...
        {-4, 0, true, 0, -2},   // ... and -i sqrt 4 when the zero's sign word is set
        {0, 2, false, 1, 1},
        {4, 0, false, 2, 0},
        {0, 0, false, 0, 0},
    };
    for (const RootCase& c : cases) {
        qcomplex z, w, expect;
        csweep::set(z, c.x, c.y);
        if (c.negative_zero_im)
            im(z)[0] = QSIGN_NEG;
        qcsqrt(z, w);
        csweep::set(expect, c.re, c.im);
        EXPECT_TRUE(csweep::same(re(w), re(expect)) && csweep::same(im(w), im(expect)))
            << c.x << (c.negative_zero_im ? " -" : " +") << c.y << "i gives " << csweep::describe(w);
    }
}

// sqrt(1 + yi) = 1 + (y/2)i, and for y at the bottom of the range (exponent
// word 1) the halving in the Newton step takes y/2 below it: the imaginary
// part is a zero that keeps the sign word of y, as the exponent word stepped
// down to 0 leaves the sign alone. One step higher y/2 is still in range.
TEST(ComplexSqrt, ImaginaryPartHalvedBelowTheRange)
{
    struct BottomCase {
        qword y_exponent, y_sign;
        qword im_exponent;
    };
    const BottomCase cases[] = {
        {1, 0, 0},
        {1, QSIGN_NEG, 0},
        {2, QSIGN_NEG, 1},
    };
    for (const BottomCase& c : cases) {
        qcomplex z, w;
        qcmov(qcone, z);
        qmov(qone, im(z));
        im(z)[0] = c.y_sign;
        im(z)[1] = c.y_exponent;
        qcsqrt(z, w);
        EXPECT_TRUE(csweep::same(re(w), qone)) << c.y_exponent;
        EXPECT_EQ(im(w)[1], c.im_exponent) << c.y_exponent;
        EXPECT_EQ(im(w)[0], c.y_sign) << c.y_exponent;
    }
}

TEST(ComplexSqrt, HugeArgumentDoesNotOverflow)
{
    qcomplex z, w;
    qclear(re(z));
    csweep::from_string("1e4000", im(z));
    testing::internal::CaptureStdout();
    qcsqrt(z, w);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    oracle::Complex e(400), zz(400);
    oracle::to_mpc(z, zz);
    mpc_sqrt(e, zz, MPC_RNDNN);
    EXPECT_LE(oracle::ulp_error(re(w), mpc_realref(e.v)), 2);
    EXPECT_LE(oracle::ulp_error(im(w), mpc_imagref(e.v)), 2);
}

// a^b = e^(b ln a) carries the absolute error of b ln a into the result's
// relative error, so the error is measured per unit of 1 + |b ln a|; the
// cosine and sine of qcexp add about 20 units in the last place.
TEST(ComplexPow, AgainstMpc)
{
    std::mt19937_64 rng(11);
    double worst = 0;
    std::string at;
    for (int i = 0; i < 1500; ++i) {
        qcomplex a, b, w;
        box(QEXP_ONE - 60, QEXP_ONE + 60)(rng, a);
        box(QEXP_ONE - 20, QEXP_ONE + 3)(rng, b);
        qcpow(a, b, w);
        oracle::Complex ma(400), mb(400), e(400), l(400);
        oracle::to_mpc(a, ma);
        oracle::to_mpc(b, mb);
        mpc_pow(e, ma, mb, MPC_RNDNN);
        mpc_log(l, ma, MPC_RNDNN);
        mpc_mul(l, l, mb, MPC_RNDNN);
        oracle::Real size(53);
        mpc_abs(size, l, MPFR_RNDN);
        const double err = csweep::norm_error(w, e) / (1 + mpfr_get_d(size, MPFR_RNDN));
        if (err > worst) {
            worst = err;
            at = csweep::describe(a) + " ^ " + csweep::describe(b);
        }
    }
    std::printf("[ worst    ] %-8s %-46s %9.3g ulp of |w| per 1 + |b ln a|\n", "qcpow", "|a| 2^-60..2^60, |b| < 8",
                worst);
    EXPECT_LE(worst, 32) << at;
}

TEST(ComplexPow, Examples)
{
    qcomplex a, b, w;
    // 2^10 through e^(10 ln 2): 1024 to within the last bits.
    csweep::set(a, 2, 0);
    csweep::set(b, 10, 0);
    qcpow(a, b, w);
    oracle::Real e(400);
    mpfr_set_ui(e, 1024, MPFR_RNDN);
    EXPECT_LE(oracle::ulp_error(re(w), e), 8);
    // The principal value of the cube root of -8 is 1 + i sqrt 3.
    csweep::set(a, -8, 0);
    csweep::from_string("0.333333333333333333333333333333333333333333333333333333333333333333333333333333333333"
                        "333333333333333333333333",
                        re(b));
    qclear(im(b));
    qcpow(a, b, w);
    mpfr_set_ui(e, 1, MPFR_RNDN);
    EXPECT_LE(oracle::ulp_error(re(w), e), 32);
    mpfr_sqrt_ui(e, 3, MPFR_RNDN);
    EXPECT_LE(oracle::ulp_error(im(w), e), 32);
}

struct ZeroBaseCase {
    double re_b, im_b;
    const char* report;
    int re_exponent;  // of the result's real part; the imaginary part is 0
};

TEST(ComplexPow, ZeroBase)
{
    const ZeroBaseCase cases[] = {
        {0, 0, "", QEXP_ONE},
        {0, 1, "\nqcpow domain error\n", QEXP_ONE},
        {3, 0, "", 0},
        {-1, 0, "\nqcpow domain error\n", QEXP_MAX},
    };
    for (const ZeroBaseCase& c : cases) {
        qcomplex b, w;
        csweep::set(b, c.re_b, c.im_b);
        testing::internal::CaptureStdout();
        qcpow(qczero, b, w);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.report) << c.re_b << " " << c.im_b;
        EXPECT_EQ(re(w)[0], 0);
        EXPECT_EQ(re(w)[1], c.re_exponent) << c.re_b << " " << c.im_b;
        EXPECT_EQ(im(w)[1], 0);
    }
}

}  // namespace
