// Complex addition, subtraction, negation and modulus against MPC at 400 bits.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "complex/qcomplex.h"
#include "complex_sweep.h"

namespace {

using csweep::im;
using csweep::re;

using csweep::Binary;
using csweep::BinaryCase;

TEST(ComplexArith, AddSubAgainstMpc)
{
    // Each case pairs a complex operation with its MPC counterpart; the final field is false for
    // addition and true for subtraction.
    const BinaryCase cases[] = {
        {"qcadd", qcadd, mpc_add, false},
        {"qcsub", qcsub, mpc_sub, true},
    };
    csweep::sweep_binary(cases);
}

// The result may be either operand.
TEST(ComplexArith, ResultMayBeAnOperand)
{
    // A fixed seed makes the operands the same on every run.
    std::mt19937_64 rng(3);
    // Multiplication and division are checked here as well, since each may overwrite an operand it
    // still has to read.
    for (Binary op : {qcadd, qcsub, qcmul, qcdiv}) {
        qcomplex a, b, separate, into_a, into_b;
        csweep::box(QEXP_ONE - 20, QEXP_ONE + 20)(rng, a);
        csweep::box(QEXP_ONE - 20, QEXP_ONE + 20)(rng, b);
        op(a, b, separate);
        qcmov(a, into_a);
        op(into_a, b, into_a);
        qcmov(b, into_b);
        op(a, into_b, into_b);
        // Every one of the NC words must match exactly, with no tolerance for rounding.
        for (int k = 0; k < NC; ++k) {
            EXPECT_EQ(into_a[k], separate[k]);
            EXPECT_EQ(into_b[k], separate[k]);
        }
    }
}

TEST(ComplexNeg, ZeroPartKeepsItsSignWord)
{
    // Negating a zero real part must leave its sign word as it was, whether that word is clear or
    // negative.
    for (qword sign : {qword{0}, QSIGN_NEG}) {
        qcomplex z;
        csweep::set(z, 0, 3);
        re(z)[0] = sign;
        qcneg(z);
        EXPECT_EQ(re(z)[0], sign);
        EXPECT_EQ(im(z)[0], QSIGN_NEG);
        // 3 = 1.5 * 2^1, so its exponent word is one above that of one.
        EXPECT_EQ(im(z)[1], qcone[1] + 1);
    }
}

TEST(ComplexAbs, AgainstMpcOverTheWholeRange)
{
    // The modulus goes in the real part and the imaginary part is cleared on both sides, so the
    // complex comparison measures only qcabs.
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
    // 3 and 4 give exactly 5.
    csweep::set(z, 3, 4);
    qcabs(z, r);
    csweep::from_double(5, expect);
    EXPECT_TRUE(csweep::same(r, expect));
    // A zero part, of either sign word: the other part's magnitude exactly.
    csweep::from_double(7, expect);
    for (const qword sign : {qword{0}, QSIGN_NEG}) {
        csweep::set(z, 0, -7);
        re(z)[0] = sign;
        qcabs(z, r);
        EXPECT_TRUE(csweep::same(r, expect));
        csweep::set(z, -7, 0);
        im(z)[0] = sign;
        qcabs(z, r);
        EXPECT_TRUE(csweep::same(r, expect));
        csweep::set(z, 0, 0);
        re(z)[0] = sign;
        im(z)[0] = sign;
        qcabs(z, r);
        // A zero input of either sign gives a result whose sign word and exponent word are both
        // zero.
        EXPECT_EQ(r[0], 0);
        EXPECT_EQ(r[1], 0);
    }
    // The parts' exponents differ by more than 336: the larger part exactly.
    csweep::from_double(1, re(z));
    // 1e-200 is about 2^-664; its square is far below half a unit of the last place of 1, so the
    // modulus is exactly 1.
    csweep::from_string("1e-200", im(z));
    qcabs(z, r);
    EXPECT_TRUE(csweep::same(r, qcone));
    // sqrt 2 * 1e4000 without overflow.
    csweep::from_string("-1e4000", re(z));
    csweep::from_string("1e4000", im(z));
    // Nothing printed means that no overflow was reported.
    EXPECT_EQ(csweep::printed([&] { qcabs(z, r); }), "");
    // The reference is computed at 400 bits as 1e4000 times sqrt 2 and must be within one unit of
    // the last place.
    oracle::Real e(400), two(400);
    oracle::to_mpfr(im(z), e);
    mpfr_sqrt_ui(two, 2, MPFR_RNDN);
    mpfr_mul(e, e, two, MPFR_RNDN);
    EXPECT_LE(oracle::ulp_error(r, e), 1);
}

}  // namespace
