// Complex multiplication and division against MPC at 400 bits, and the
// scaled products' behaviour at the ends of the exponent range.
#include <gtest/gtest.h>

#include "complex/qcomplex.h"
#include "complex_sweep.h"

#include <random>
#include <string>

namespace {

using csweep::im;
using csweep::re;

// 2^n as a qnumber.
void power_of_two(int n, qword* q)
{
    qclear(q);
    q[1] = static_cast<qword>(QEXP_BIAS + 1 + n);
    q[3] = 0x8000;
}

using csweep::BinaryCase;

TEST(ComplexMulDiv, AgainstMpc)
{
    const BinaryCase cases[] = {
        {"qcmul", qcmul, mpc_mul, false},
        {"qcdiv", qcdiv, mpc_div, true},
    };
    csweep::sweep_binary(cases);
}

// The shapes an operand can have, each taking its own path through the
// products and quotients: both parts non-zero, real, imaginary (a zero part
// of either sign word), and zero.
enum class Shape { general, real, real_negative_zero, imaginary, imaginary_negative_zero, zero };

void draw(std::mt19937_64& rng, Shape shape, qword* z)
{
    csweep::box(QEXP_ONE - 4000, QEXP_ONE + 4000)(rng, z);
    if (shape == Shape::real || shape == Shape::real_negative_zero || shape == Shape::zero)
        qclear(im(z));
    if (shape == Shape::imaginary || shape == Shape::imaginary_negative_zero || shape == Shape::zero)
        qclear(re(z));
    if (shape == Shape::real_negative_zero)
        im(z)[0] = QSIGN_NEG;
    if (shape == Shape::imaginary_negative_zero)
        re(z)[0] = QSIGN_NEG;
}

const char* name_of(Shape shape)
{
    switch (shape) {
    case Shape::general:
        return "general";
    case Shape::real:
        return "real";
    case Shape::real_negative_zero:
        return "real (-0 i)";
    case Shape::imaginary:
        return "imaginary";
    case Shape::imaginary_negative_zero:
        return "imaginary (-0 real)";
    case Shape::zero:
        return "zero";
    }
    return "";
}

// Every pair of shapes, operands of random signs and magnitudes 2^-4000 ..
// 2^4000, against MPC. Where a factor or the divisor is real, imaginary or
// zero, each part is one rounded product or quotient: within one unit in its
// own last place, and a zero part must come out zero. A general divisor of a
// real or imaginary dividend gives parts that cannot cancel: within 4 units
// each. Two general operands: within 4 units of the larger part, as the
// parts may cancel. A sign or a part swapped in any of the shortcut paths
// makes a part wrong by far more.
TEST(ComplexMulDiv, EveryShapeOfOperandAgainstMpc)
{
    const Shape shapes[] = {Shape::general,   Shape::real, Shape::real_negative_zero, Shape::imaginary,
                            Shape::imaginary_negative_zero, Shape::zero};
    std::mt19937_64 rng(11);
    for (const bool divide : {false, true}) {
        for (const Shape sa : shapes) {
            for (const Shape sb : shapes) {
                if (divide && sa == Shape::zero)
                    continue;  // the division by zero has a test of its own
                for (int n = 0; n < 60; ++n) {
                    qcomplex a, b, w;
                    draw(rng, sa, a);
                    draw(rng, sb, b);
                    oracle::Complex ma(400), mb(400), e(400);
                    oracle::to_mpc(a, ma);
                    oracle::to_mpc(b, mb);
                    if (divide) {
                        qcdiv(a, b, w);  // b / a
                        mpc_div(e, mb, ma, MPC_RNDNN);
                    } else {
                        qcmul(a, b, w);
                        mpc_mul(e, ma, mb, MPC_RNDNN);
                    }
                    const std::string where = std::string(divide ? "qcdiv " : "qcmul ") + name_of(sa) + " by " +
                                              name_of(sb) + ": " + csweep::describe(a) + " " + csweep::describe(b);
                    const bool shortcut = sa != Shape::general || (!divide && sb != Shape::general);
                    if (sa == Shape::general && sb == Shape::general) {
                        ASSERT_LE(csweep::norm_error(w, e), 4) << where;
                    } else {
                        const double bound = shortcut ? 1 : 4;
                        ASSERT_LE(csweep::part_error(re(w), mpc_realref(e.v)), bound) << where;
                        ASSERT_LE(csweep::part_error(im(w), mpc_imagref(e.v)), bound) << where;
                    }
                }
            }
        }
    }
}

TEST(ComplexArith, SubtractionAndDivisionApplyTheFirstOperandToTheSecond)
{
    qcomplex a, b, d, q;
    csweep::set(a, 1, 2);
    csweep::set(b, 7, 11);
    qcsub(a, b, d);
    qcdiv(a, b, q);  // (7 + 11i) / (1 + 2i) = 29/5 - 3/5 i
    qcomplex expect_d, expect_q;
    csweep::set(expect_d, 6, 9);
    csweep::from_string("5.8", re(expect_q));
    csweep::from_string("-0.6", im(expect_q));
    EXPECT_TRUE(csweep::same(re(d), re(expect_d)) && csweep::same(im(d), im(expect_d)));
    oracle::Real r(400);
    to_mpfr(re(expect_q), r);
    EXPECT_LE(oracle::ulp_error(re(q), r), 1);
    to_mpfr(im(expect_q), r);
    EXPECT_LE(oracle::ulp_error(im(q), r), 1);
}

TEST(ComplexMul, ProductOfHugeValuesHasExactZeroRealPartAndOneOverflowReport)
{
    qcomplex a, w;
    csweep::from_string("1e3000", re(a));
    csweep::from_string("1e3000", im(a));
    EXPECT_EQ(csweep::printed([&] { qcmul(a, a, w); }), "\nqcmul overflow error\n");
    EXPECT_EQ(re(w)[1], 0);
    EXPECT_EQ(im(w)[1], QEXP_MAX);
    EXPECT_EQ(im(w)[3], 0xFFFF);
    EXPECT_EQ(im(w)[23], 0xFFFF);
}

TEST(ComplexMul, PartialProductBeyondTheRangeStillGivesAnInRangeResult)
{
    qcomplex a, b, w;
    power_of_two(8321, re(a));
    power_of_two(8320, im(a));
    power_of_two(8320, re(b));
    power_of_two(8320, im(b));
    EXPECT_EQ(csweep::printed([&] { qcmul(a, b, w); }), "\nqcmul overflow error\n");  // 2^16641 + 2^16640
    qnumber expect;
    power_of_two(16640, expect);  // 2^16641 - 2^16640
    EXPECT_TRUE(csweep::same(re(w), expect)) << oracle::to_string(re(w));
    EXPECT_EQ(im(w)[1], QEXP_MAX);
}

// (2^-9000 + 2^8000 i)(2^100 + 2^-9000 i): the partial products near 2^-18000
// are dropped, the others kept in full; and the same with the factors' roles
// exchanged.
TEST(ComplexMul, PartialProductFarBelowTheOtherIsDropped)
{
    qcomplex a, b, w;
    power_of_two(-9000, re(a));
    power_of_two(8000, im(a));
    power_of_two(100, re(b));
    power_of_two(-9000, im(b));
    qnumber real, imag;
    power_of_two(-1000, real);
    qneg(real);                    // 2^-8900 - 2^-1000
    power_of_two(8100, imag);      // 2^8100 + 2^-18000
    for (int order = 0; order < 2; ++order) {
        EXPECT_EQ(csweep::printed([&] { order == 0 ? qcmul(a, b, w) : qcmul(b, a, w); }), "");
        EXPECT_TRUE(csweep::same(re(w), real)) << oracle::to_string(re(w));
        EXPECT_TRUE(csweep::same(im(w), imag)) << oracle::to_string(im(w));
    }
}

TEST(ComplexDiv, QuotientOfHugeOrTinyValuesDoesNotOverflowOnTheWay)
{
    qcomplex a, b, w;
    csweep::from_string("1e4000", re(a));
    csweep::from_string("-1e4000", im(a));
    csweep::from_string("1e4000", re(b));
    csweep::from_string("1e4000", im(b));
    EXPECT_EQ(csweep::printed([&] { qcdiv(a, b, w); }), "");  // (1 + i)/(1 - i) = i
    EXPECT_EQ(re(w)[1], 0);
    EXPECT_TRUE(csweep::same(im(w), qcone));
    csweep::from_string("1e-4000", re(a));
    csweep::from_string("1e-4000", im(a));
    // (1e4000 + 1e4000i) / (1e-4000 + 1e-4000i) = 1e8000: the real part overflows, the imaginary is 0.
    EXPECT_EQ(csweep::printed([&] { qcdiv(a, b, w); }), "\nqcdiv overflow error\n");
    EXPECT_EQ(re(w)[1], QEXP_MAX);
    EXPECT_EQ(im(w)[1], 0);
    EXPECT_EQ(csweep::printed([&] { qcdiv(b, a, w); }), "");  // 1e-8000: below the range, quietly 0
    EXPECT_EQ(re(w)[1], 0);
    EXPECT_EQ(im(w)[1], 0);
}

TEST(ComplexDiv, DivisionByZeroReportsAndGivesThePositiveOverflowValue)
{
    qcomplex b, w;
    csweep::set(b, -3, 4);
    EXPECT_EQ(csweep::printed([&] { qcdiv(qczero, b, w); }), "\nqcdiv overflow error\n");
    EXPECT_EQ(re(w)[0], 0);
    EXPECT_EQ(re(w)[1], QEXP_MAX);
    EXPECT_EQ(im(w)[1], 0);
}

}  // namespace
