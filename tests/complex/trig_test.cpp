// Complex sine, cosine, tangent and cotangent against MPC at 400 bits.
#include <gtest/gtest.h>

#include "complex/qcomplex.h"
#include "complex_sweep.h"
#include "func/qfunc.h"

namespace {

using csweep::around;
using csweep::box;
using csweep::im;
using csweep::re;

void exact_cot(mpc_ptr r, mpc_srcptr z)
{
    mpc_tan(r, z, MPC_RNDNN);
    mpc_ui_div(r, 1, r, MPC_RNDNN);
}

// The real part stays below 8, where qsin and qcos are accurate, so that the
// sweeps measure the complex formulas; imaginary parts cover the whole range
// in which cosh y exists.
TEST(ComplexSinCos, AgainstMpc)
{
    const std::vector<csweep::Region> regions = {
        {"|x|, |y| in 2^-40..8", box(QEXP_ONE - 40, QEXP_ONE + 3), 24},
        {"|x| < 8, |y| 8..8192", box(QEXP_ONE - 40, QEXP_ONE + 3, QEXP_ONE + 3, QEXP_ONE + 12), 24},
        // sinh y from e^y - e^-y would lose every digit here.
        {"|x| < 8, |y| 2^-2000..2^-40", box(QEXP_ONE - 40, QEXP_ONE + 3, csweep::TINY, QEXP_ONE - 40), 24},
        {"tiny parts 2^-2000..2^-40", box(csweep::TINY, QEXP_ONE - 40), 24},
    };
    csweep::check_regions("qcsin", qcsin, [](mpc_ptr r, mpc_srcptr z) { mpc_sin(r, z, MPC_RNDNN); }, regions);
    csweep::check_regions("qccos", qccos, [](mpc_ptr r, mpc_srcptr z) { mpc_cos(r, z, MPC_RNDNN); }, regions);
}

// tan and cot square the cosine or the sine of x in their denominators, which
// doubles the error of qcos and qsin (up to about 23 units in the last place).
TEST(ComplexTanCot, AgainstMpc)
{
    const std::vector<csweep::Region> regions = {
        {"|x|, |y| in 2^-40..8", box(QEXP_ONE - 40, QEXP_ONE + 3), 64},
        {"|x| < 8, |y| 8..8192", box(QEXP_ONE - 40, QEXP_ONE + 3, QEXP_ONE + 3, QEXP_ONE + 12), 64},
        {"|x| < 8, |y| 8192..2^16640", box(QEXP_ONE - 40, QEXP_ONE + 3, QEXP_ONE + 13, QEXP_MAX), 64},
        {"|x| < 8, |y| 2^-2000..2^-40", box(QEXP_ONE - 40, QEXP_ONE + 3, csweep::TINY, QEXP_ONE - 40), 64},
        {"tiny parts 2^-2000..2^-40", box(csweep::TINY, QEXP_ONE - 40), 64},
        {"near the pole pi/2", around(1.5707963267948966, 0, csweep::TINY, QEXP_ONE - 40), 64},
        {"near the zero pi", around(3.141592653589793, 0, csweep::TINY, QEXP_ONE - 40), 64},
    };
    csweep::check_regions("qctan", qctan, [](mpc_ptr r, mpc_srcptr z) { mpc_tan(r, z, MPC_RNDNN); }, regions);
    csweep::check_regions("qccot", qccot, exact_cot, regions);
}

using Unary = void (*)(const qword*, qword*);

struct Case {
    const char* name;
    Unary ours;
    void (*exact)(mpc_ptr, mpc_srcptr);
    const char* x;
    const char* y;
};

// The places where the textbook formulas cancel.
TEST(ComplexTrig, CancellingPlacesKeepTheirDigits)
{
    const auto sin = [](mpc_ptr r, mpc_srcptr z) { mpc_sin(r, z, MPC_RNDNN); };
    const auto cos = [](mpc_ptr r, mpc_srcptr z) { mpc_cos(r, z, MPC_RNDNN); };
    const auto tan = [](mpc_ptr r, mpc_srcptr z) { mpc_tan(r, z, MPC_RNDNN); };
    const Case cases[] = {
        {"sin", qcsin, sin, "1", "1e-90"},
        {"cos", qccos, cos, "1", "-1e-90"},
        {"tan", qctan, tan, "1", "1e-90"},
        {"cot", qccot, exact_cot, "0", "6e-40"},
        {"cot", qccot, exact_cot, "1e-30", "6e-40"},
        {"tan", qctan, tan, "1.5", "1e-60"},
        {"tan", qctan, tan, "0.5", "20000"},
        {"cot", qccot, exact_cot, "0.5", "-1e4000"},
    };
    for (const Case& c : cases) {
        qcomplex z, w;
        csweep::from_string(c.x, re(z));
        csweep::from_string(c.y, im(z));
        c.ours(z, w);
        oracle::Complex zz(400), e(400);
        oracle::to_mpc(z, zz);
        c.exact(e, zz);
        EXPECT_LE(csweep::part_error(re(w), mpc_realref(e.v)), 24) << c.name << " " << c.x << " " << c.y;
        EXPECT_LE(csweep::part_error(im(w), mpc_imagref(e.v)), 24) << c.name << " " << c.x << " " << c.y;
    }
}

// Away from the small |y| where sinh y needs its series and from the ends of
// the range, sin z and cos z are the plain products of the real functions
// with cosh y = (e + 1/e)/2 and sinh y = (e - 1/e)/2, e = e^y, bit for bit,
// for negative y too (e^-|y| and 1/e^|y| round differently in the last place).
TEST(ComplexSinCos, ProductsOfTheRealFunctionsBitForBit)
{
    const char* const ys[] = {"0.75", "-0.75", "-3.3", "-47.125", "-123.456", "-7000.5"};
    for (const char* y_text : ys) {
        qcomplex z, w, expect_sin, expect_cos;
        csweep::from_string("0.625", re(z));
        csweep::from_string(y_text, im(z));
        qnumber s, c, e, f, ch, sh;
        qsin(re(z), s);
        qcos(re(z), c);
        qexp(im(z), e);
        qdiv(e, qone, f);
        qadd(f, e, ch);
        --ch[1];
        qsub(f, e, sh);
        --sh[1];
        qmul(s, ch, re(expect_sin));
        qmul(c, sh, im(expect_sin));
        qmul(c, ch, re(expect_cos));
        qmul(s, sh, im(expect_cos));
        qneg(im(expect_cos));
        qcsin(z, w);
        EXPECT_TRUE(csweep::same(re(w), re(expect_sin)) && csweep::same(im(w), im(expect_sin))) << "sin " << y_text;
        qccos(z, w);
        EXPECT_TRUE(csweep::same(re(w), re(expect_cos)) && csweep::same(im(w), im(expect_cos))) << "cos " << y_text;
    }
}

TEST(ComplexTrig, TanOfQuarterPiIsOne)
{
    qcomplex z, w;
    qcmov(qczero, z);
    qmov(qpi, re(z));
    re(z)[1] -= 2;
    qctan(z, w);
    EXPECT_TRUE(csweep::same(re(w), qcone)) << oracle::to_string(re(w));
    EXPECT_EQ(im(w)[1], 0);
}

// At the pole the denominator is exactly 0: the division's singularity
// report and the overflow value, not 0/0 = 0.
TEST(ComplexTrig, CotAtZeroReportsTheSingularity)
{
    for (qword sign : {qword{0}, QSIGN_NEG}) {
        qcomplex z, w;
        qcmov(qczero, z);
        re(z)[0] = sign;
        testing::internal::CaptureStdout();
        qccot(z, w);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nqdiv singularity error\n");
        EXPECT_EQ(re(w)[1], QEXP_MAX);
        EXPECT_EQ(re(w)[0], sign);  // the side of 0 the argument is on
        EXPECT_EQ(im(w)[1], 0);
    }
}

TEST(ComplexTrig, OverflowOfTheExponentialGivesOverflowValues)
{
    qcomplex z, w;
    csweep::set(z, 2, -20000);  // sin 2 > 0, cos 2 < 0
    testing::internal::CaptureStdout();
    qcsin(z, w);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nqexp overflow error\n");
    EXPECT_EQ(re(w)[1], QEXP_MAX);
    EXPECT_EQ(re(w)[0], 0);
    EXPECT_EQ(im(w)[1], QEXP_MAX);
    EXPECT_EQ(im(w)[0], 0);  // cos 2 sinh(-20000) > 0
}

// tan z and cot z tend to -+i and +-i as |y| grows and stay in range, also
// where cosh 2y and sinh 2y leave it (from |y| = 5767 on, e^11534 is beyond
// 2^16640): the values are right, so nothing is reported, for either sign of y.
TEST(ComplexTanCot, LargeImaginaryPartGivesPlusOrMinusIWithoutReport)
{
    const double ys[] = {5700, -5700, 5800, -5800, -20000, 1e300};
    for (const double y : ys) {
        for (int f = 0; f < 2; ++f) {
            qcomplex z, w, i_sign;
            csweep::set(z, 2, y);
            testing::internal::CaptureStdout();
            (f == 0 ? qctan : qccot)(z, w);
            EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << f << " " << y;
            // tan -> i sign(y), cot -> -i sign(y), to the last place.
            csweep::set(i_sign, 0, (y > 0) == (f == 0) ? 1 : -1);
            EXPECT_TRUE(csweep::same(im(w), im(i_sign))) << f << " " << y;
            if (y > 5767 || y < -5767) {
                EXPECT_EQ(re(w)[1], 0) << f << " " << y;
            }
        }
    }
}

}  // namespace
