// Complex arithmetic against MPC at 400 bits, and the scaled products'
// behaviour at the ends of the exponent range.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "complex/qcomplex.h"
#include "complex_sweep.h"

namespace {

using csweep::im;
using csweep::re;

// What the operation printed (its error reports).
template <class F>
std::string reports(F f)
{
    testing::internal::CaptureStdout();
    f();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// 2^n as a qnumber.
void power_of_two(int n, qword* q)
{
    qclear(q);
    q[1] = static_cast<qword>(QEXP_BIAS + 1 + n);
    q[3] = 0x8000;
}

using Binary = void (*)(const qword*, const qword*, qword*);
using ExactBinary = int (*)(mpc_ptr, mpc_srcptr, mpc_srcptr, mpc_rnd_t);

struct BinaryCase {
    const char* name;
    Binary ours;
    ExactBinary exact;  // exact(r, first, second) computes what ours(first, second, .) should
    bool swap;          // ours applies its first operand to the second
};

// Operands with exponent words within 8000 of 1, so every product and
// quotient lies inside the range; some operands real or imaginary, which
// takes the shortcut paths.
TEST(ComplexArith, MulDivAgainstMpc)
{
    const BinaryCase cases[] = {
        {"qcmul", qcmul, mpc_mul, false},
        {"qcdiv", qcdiv, mpc_div, true},
        {"qcadd", qcadd, mpc_add, false},
    };
    for (const BinaryCase& c : cases) {
        std::mt19937_64 rng(7);
        double worst = 0;
        std::string at;
        for (int i = 0; i < 3000; ++i) {
            const int spread = (i % 3 == 0) ? 8000 : 40;
            qcomplex a, b, w;
            csweep::box(QEXP_ONE - spread, QEXP_ONE + spread)(rng, a);
            csweep::box(QEXP_ONE - spread, QEXP_ONE + spread)(rng, b);
            if (i % 7 == 0)
                qclear(im(a));
            if (i % 11 == 0)
                qclear(re(b));
            c.ours(a, b, w);
            oracle::Complex ma(400), mb(400), e(400);
            oracle::to_mpc(a, ma);
            oracle::to_mpc(b, mb);
            if (c.swap)
                c.exact(e, mb, ma, MPC_RNDNN);
            else
                c.exact(e, ma, mb, MPC_RNDNN);
            const double err = csweep::norm_error(w, e);
            if (err > worst) {
                worst = err;
                at = csweep::describe(a) + " and " + csweep::describe(b);
            }
        }
        std::printf("[ worst    ] %-8s %-46s %9.3g ulp of |w|\n", c.name, "operands 2^-8000..2^8000", worst);
        EXPECT_LE(worst, 4) << c.name << " " << at;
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

// The result may be either operand.
TEST(ComplexArith, ResultMayBeAnOperand)
{
    std::mt19937_64 rng(3);
    for (Binary op : {qcadd, qcsub, qcmul, qcdiv}) {
        qcomplex a, b, separate, into_a, into_b;
        csweep::box(QEXP_ONE - 20, QEXP_ONE + 20)(rng, a);
        csweep::box(QEXP_ONE - 20, QEXP_ONE + 20)(rng, b);
        op(a, b, separate);
        qcmov(a, into_a);
        op(into_a, b, into_a);
        qcmov(b, into_b);
        op(a, into_b, into_b);
        for (int k = 0; k < NC; ++k) {
            EXPECT_EQ(into_a[k], separate[k]);
            EXPECT_EQ(into_b[k], separate[k]);
        }
    }
}

TEST(ComplexMul, ProductOfHugeValuesHasExactZeroRealPartAndOneOverflowReport)
{
    qcomplex a, w;
    csweep::from_string("1e3000", re(a));
    csweep::from_string("1e3000", im(a));
    EXPECT_EQ(reports([&] { qcmul(a, a, w); }), "\nqcmul overflow error\n");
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
    EXPECT_EQ(reports([&] { qcmul(a, b, w); }), "\nqcmul overflow error\n");  // 2^16641 + 2^16640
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
        EXPECT_EQ(reports([&] { order == 0 ? qcmul(a, b, w) : qcmul(b, a, w); }), "");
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
    EXPECT_EQ(reports([&] { qcdiv(a, b, w); }), "");  // (1 + i)/(1 - i) = i
    EXPECT_EQ(re(w)[1], 0);
    EXPECT_TRUE(csweep::same(im(w), qcone));
    csweep::from_string("1e-4000", re(a));
    csweep::from_string("1e-4000", im(a));
    // (1e4000 + 1e4000i) / (1e-4000 + 1e-4000i) = 1e8000: the real part overflows, the imaginary is 0.
    EXPECT_EQ(reports([&] { qcdiv(a, b, w); }), "\nqcdiv overflow error\n");
    EXPECT_EQ(re(w)[1], QEXP_MAX);
    EXPECT_EQ(im(w)[1], 0);
    EXPECT_EQ(reports([&] { qcdiv(b, a, w); }), "");  // 1e-8000: below the range, quietly 0
    EXPECT_EQ(re(w)[1], 0);
    EXPECT_EQ(im(w)[1], 0);
}

TEST(ComplexDiv, DivisionByZeroReportsAndGivesThePositiveOverflowValue)
{
    qcomplex b, w;
    csweep::set(b, -3, 4);
    EXPECT_EQ(reports([&] { qcdiv(qczero, b, w); }), "\nqcdiv overflow error\n");
    EXPECT_EQ(re(w)[0], 0);
    EXPECT_EQ(re(w)[1], QEXP_MAX);
    EXPECT_EQ(im(w)[1], 0);
}

TEST(ComplexNeg, ZeroPartKeepsItsSignWord)
{
    for (qword sign : {qword{0}, QSIGN_NEG}) {
        qcomplex z;
        csweep::set(z, 0, 3);
        re(z)[0] = sign;
        qcneg(z);
        EXPECT_EQ(re(z)[0], sign);
        EXPECT_EQ(im(z)[0], QSIGN_NEG);
        EXPECT_EQ(im(z)[1], qcone[1] + 1);
    }
}

TEST(ComplexAbs, AgainstMpcOverTheWholeRange)
{
    csweep::check_regions(
        "qcabs",
        [](const qword* z, qword* w) {
            qcabs(z, re(w));
            qclear(im(w));
        },
        [](mpc_ptr r, mpc_srcptr z) {
            mpc_abs(mpc_realref(r), z, MPFR_RNDN);
            mpfr_set_zero(mpc_imagref(r), 1);
        },
        {
            {"whole range", csweep::box(1, QEXP_MAX), 2},
            {"parts within 2^400 of each other", csweep::box(QEXP_ONE - 200, QEXP_ONE + 200), 2},
            {"huge parts of equal size", csweep::box(QEXP_MAX - 4, QEXP_MAX - 1), 2},
        });
}

TEST(ComplexAbs, Examples)
{
    qcomplex z;
    qnumber r, expect;
    csweep::set(z, 3, 4);
    qcabs(z, r);
    csweep::from_double(5, expect);
    EXPECT_TRUE(csweep::same(r, expect));
    // The parts' exponents differ by more than 336: the larger part exactly.
    csweep::from_double(1, re(z));
    csweep::from_string("1e-200", im(z));
    qcabs(z, r);
    EXPECT_TRUE(csweep::same(r, qcone));
    // sqrt 2 * 1e4000 without overflow.
    csweep::from_string("-1e4000", re(z));
    csweep::from_string("1e4000", im(z));
    EXPECT_EQ(reports([&] { qcabs(z, r); }), "");
    oracle::Real e(400), two(400);
    oracle::to_mpfr(im(z), e);
    mpfr_sqrt_ui(two, 2, MPFR_RNDN);
    mpfr_mul(e, e, two, MPFR_RNDN);
    EXPECT_LE(oracle::ulp_error(r, e), 1);
}

}  // namespace
