// Complex exponential and logarithm against MPC at 400 bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <random>

#include "complex/qcomplex.h"
#include "complex_sweep.h"
#include "func/qfunc.h"

namespace {

using csweep::box;
using csweep::im;
using csweep::re;

std::string reports(void (*f)(const qword*, qword*), const qword* z, qword* w)
{
    testing::internal::CaptureStdout();
    f(z, w);
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// ln z of each (x, y) given as decimal text: no report, and each part within
// bound units of its own last place of MPC's value.
void check_log_without_report(std::initializer_list<std::array<const char*, 2>> parts, double bound)
{
    for (const auto& p : parts) {
        qcomplex z, w;
        csweep::from_string(p[0], re(z));
        csweep::from_string(p[1], im(z));
        EXPECT_EQ(reports(qclog, z, w), "") << p[0] << " " << p[1];
        oracle::Complex zz(400), e(400);
        oracle::to_mpc(z, zz);
        mpc_log(e, zz, MPC_RNDNN);
        EXPECT_LE(csweep::part_error(re(w), mpc_realref(e.v)), bound) << p[0] << " " << p[1];
        EXPECT_LE(csweep::part_error(im(w), mpc_imagref(e.v)), bound) << p[0] << " " << p[1];
    }
}

// Imaginary parts below 8, where qsin and qcos are accurate to about 20
// units in the last place, so that the sweep measures the complex formula.
TEST(ComplexExp, AgainstMpc)
{
    csweep::check_regions("qcexp", qcexp, [](mpc_ptr r, mpc_srcptr z) { mpc_exp(r, z, MPC_RNDNN); },
                          {
                              {"|x|, |y| in 2^-40..8", box(QEXP_ONE - 40, QEXP_ONE + 3), 24},
                              {"|x| 2^-300..8192, |y| < 8",
                               box(QEXP_ONE - 300, QEXP_ONE + 12, QEXP_ONE - 40, QEXP_ONE + 3), 24},
                              {"tiny parts 2^-2000..2^-300", box(csweep::TINY, QEXP_ONE - 300), 24},
                          });
}

// Larger imaginary parts reach the reduction of qsin and qcos by pi/2.
TEST(ComplexExp, LargeImaginaryPartAgainstMpc)
{
    csweep::check_regions("qcexp", qcexp, [](mpc_ptr r, mpc_srcptr z) { mpc_exp(r, z, MPC_RNDNN); },
                          {
                              {"|x| < 8, |y| 8..2^300",
                               box(QEXP_ONE - 40, QEXP_ONE + 3, QEXP_ONE + 3, QEXP_ONE + 300), 24},
                          });
}

TEST(ComplexLog, AgainstMpc)
{
    csweep::check_regions("qclog", qclog, [](mpc_ptr r, mpc_srcptr z) { mpc_log(r, z, MPC_RNDNN); },
                          {
                              {"whole range", box(1, QEXP_MAX), 4},
                              {"|x|, |y| in 2^-40..2^40", box(QEXP_ONE - 40, QEXP_ONE + 40), 4},
                              {"near the negative real axis", csweep::around(-2, 0, 1, QEXP_ONE - 40), 4},
                              {"parts of very different size", box(QEXP_ONE - 16000, QEXP_ONE - 8000,
                                                                   QEXP_ONE + 8000, QEXP_MAX), 4},
                          });
}

TEST(ComplexExp, ExpOfZeroIsOne)
{
    qcomplex w;
    qcexp(qczero, w);
    EXPECT_TRUE(csweep::same(re(w), qcone) && im(w)[1] == 0);
}

// e^(i pi): pi/(pi/2) is exactly 2 in the sine's reduction, so the sine of
// qpi is a zero and the imaginary part vanishes. The cosine comes from the
// sine series at pi/2, whose truncated differences leave it 15 units of
// 2^-336 short of 1: the value prints as -1 at the calculator's 70 digits.
TEST(ComplexExp, ExpOfIPiPrintsAsMinusOne)
{
    qcomplex z, w;
    qclear(re(z));
    qmov(qpi, im(z));
    qcexp(z, w);
    oracle::Real minus_one(400);
    mpfr_set_si(minus_one, -1, MPFR_RNDN);
    EXPECT_LE(oracle::ulp_error(re(w), minus_one), 16.0) << oracle::to_string(re(w), 110);
    char text[110];
    qtoasc(re(w), text, 70);
    EXPECT_EQ(std::string(text), "-1." + std::string(70, '0') + "E0");
    EXPECT_EQ(im(w)[1], 0) << oracle::to_string(im(w));
}

TEST(ComplexExp, OverflowGivesTheOverflowValueInEachPart)
{
    qcomplex z, w;
    csweep::set(z, 40000, 2);  // cos 2 < 0 < sin 2
    EXPECT_EQ(reports(qcexp, z, w), "\nqexp overflow error\n");
    EXPECT_EQ(re(w)[1], QEXP_MAX);
    EXPECT_EQ(re(w)[0], QSIGN_NEG);
    EXPECT_EQ(im(w)[1], QEXP_MAX);
    EXPECT_EQ(im(w)[0], 0);
    csweep::set(z, -40000, 2);
    EXPECT_EQ(reports(qcexp, z, w), "");
    EXPECT_EQ(re(w)[1], 0);
    EXPECT_EQ(im(w)[1], 0);
}

TEST(ComplexLog, Examples)
{
    qcomplex z, w;
    qnumber half_pi;
    qmov(qpi, half_pi);
    --half_pi[1];
    csweep::set(z, -1, 0);
    qclog(z, w);
    EXPECT_EQ(re(w)[1], 0);
    EXPECT_TRUE(csweep::same(im(w), qpi));
    // The angle of a negative real number is +pi whatever the sign word of its zero imaginary part.
    im(z)[0] = QSIGN_NEG;
    qclog(z, w);
    EXPECT_TRUE(csweep::same(im(w), qpi));
    csweep::set(z, 0, 1);
    qclog(z, w);
    EXPECT_EQ(re(w)[1], 0);
    EXPECT_TRUE(csweep::same(im(w), half_pi));
}

// Real and imaginary parts far apart in magnitude: the angle is right without forming y/x.
TEST(ComplexLog, PartsFarApartReportNothing)
{
    check_log_without_report({{"1e-3000", "1e3000"}, {"-1e3000", "1e-3000"}, {"1e3000", "-1e-3000"},
                              {"-1e-3000", "-1e3000"}},
                             2);
}

// Near the unit circle ln|z| is small and well conditioned wherever |z|^2 - 1
// does not cancel: its digits must come from |z|^2 - 1 itself, not from the
// logarithm of a modulus that rounds to 1.
TEST(ComplexLog, RealPartNearTheUnitCircle)
{
    check_log_without_report({{"-1", "1e-50"},
                              {"1", "1e-30"},
                              {"1", "-1e-2000"},
                              {"0.999999", "1e-10"},
                              {"1.000001", "-0.5"},
                              {"-1e-20", "1.0000000001"}},
                             4);
    // The larger part a just off 1, the smaller b far below it: (a - 1)(a + 1)
    // and b^2 do not cancel, so every digit of ln|z| is determined.
    std::mt19937_64 rng(20261213);
    std::uniform_real_distribution<double> unit(0.5, 1.0);
    std::uniform_int_distribution<int> scale(1, 300);
    double worst = 0;
    for (int k = 0; k < 2000; ++k) {
        const double sign = (k & 1) ? 1.0 : -1.0;
        qcomplex z, w;
        qnumber offset;
        csweep::from_double(sign * std::ldexp(unit(rng), -scale(rng)), offset);
        qadd(qone, offset, re(z));
        csweep::from_double(std::ldexp(unit(rng), -scale(rng) / 2 - 170), im(z));
        if (k & 2)
            std::swap_ranges(re(z), re(z) + NQ, im(z));
        qclog(z, w);
        oracle::Complex zz(400), e(400);
        oracle::to_mpc(z, zz);
        mpc_log(e, zz, MPC_RNDNN);
        worst = std::max(worst, csweep::part_error(re(w), mpc_realref(e.v)));
    }
    std::printf("[ worst    ] qclog real part near |z| = 1: %.3g ulp\n", worst);
    EXPECT_LE(worst, 4);
}

TEST(ComplexLog, ZeroReportsTheSingularity)
{
    qcomplex w;
    EXPECT_EQ(reports(qclog, qczero, w), "\nqlog singularity error\n");
    EXPECT_EQ(re(w)[0], QSIGN_NEG);
    EXPECT_EQ(re(w)[1], QEXP_MAX);
    EXPECT_EQ(im(w)[1], 0);
}

}  // namespace
