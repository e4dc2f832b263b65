// Complex multiplication and division against MPC at 400 bits, and the
// scaled products' behaviour at the ends of the exponent range.
#include <gtest/gtest.h>

#include "complex/qcomplex.h"
#include "complex_sweep.h"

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
