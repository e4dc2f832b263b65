// The edge cases that carry weight, one table for all the real functions:
// special arguments, exact results, quadrant and branch boundaries, and the
// reports each one must (or must not) print.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

#include "func/qfunc.h"
#include "func_sweep.h"

namespace {

using Value = std::function<void(qword*)>;

// Exact values and special results.
Value num(double v) { return [v](qword* q) { sweep::from_double(v, q); }; }
// Copies a constant and adds exponent_change to its exponent word, scaling by a power of two with
// the mantissa untouched: constant(qpi, -1) is pi/2 and constant(qpi, -2) is pi/4. negative flips
// the sign after the scaling.
Value constant(const qword* c, int exponent_change = 0, bool negative = false)
{
    return [=](qword* q) {
        qmov(c, q);
        // The sum is promoted to int, so it is cast back to the word type.
        q[1] = static_cast<qword>(q[1] + exponent_change);
        if (negative)
            qneg(q);
    };
}
// The largest finite magnitude from qsetmax, expected wherever a result overflows and for the
// qlog(0) singularity; the sign is written straight into the sign word.
Value overflow_value(bool negative)
{
    return [=](qword* q) {
        qclear(q);
        qsetmax(q);
        if (negative)
            q[0] = QSIGN_NEG;
    };
}
// A decimal literal beyond the double range.
Value lit(const char* text)
{
    // MPFR parses the decimal at 400 bits, so arguments that no double can hold, such as 1e4000
    // and 1e-3000, still reach the functions.
    return [text](qword* q) {
        oracle::Real r(400);
        mpfr_set_str(r, text, 10, MPFR_RNDN);
        oracle::from_mpfr(r, q);
    };
}
// A zero that differs from +0 only in its sign word; the word-by-word comparison sees the
// difference, as in the qsin(pi) and qsqrt(-0) cases.
Value negative_zero()
{
    return [](qword* q) {
        qclear(q);
        q[0] = QSIGN_NEG;
    };
}
// A value computed by MPFR at 400 bits.
Value mpfr_value(std::function<void(mpfr_ptr)> f)
{
    return [f](qword* q) {
        oracle::Real r(400);
        f(r);
        oracle::from_mpfr(r, q);
    };
}
// MPFR's f of the exact value of x.
Value mpfr_of(Value x, int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t))
{
    // x is first built as a qnumber, so MPFR evaluates f at the very value the function under test
    // receives rather than at the real number x stands for. The qatan(tan(3 pi/8)) case depends on
    // this, since qtan_3pi8 only approximates tan(3pi/8).
    return mpfr_value([x, f](mpfr_ptr r) {
        qnumber a;
        x(a);
        oracle::to_mpfr(a, r);
        f(r, r, MPFR_RNDN);
    });
}
// pi times a double.
Value pi_times(double k)
{
    // pi is taken at 400 bits and multiplied by k before the single conversion, so multiples such
    // as 1.5 pi and -0.75 pi, which no exponent change of qpi can make, still come from a 400-bit
    // value.
    return mpfr_value([k](mpfr_ptr r) {
        mpfr_const_pi(r, MPFR_RNDN);
        mpfr_mul_d(r, r, k, MPFR_RNDN);
    });
}

struct Edge {
    std::string what;
    std::function<void(qword*)> run;  // computes the result
    Value want;
    double tolerance_ulps;  // -1: every word must match
    // Compared with the whole captured output, leading and trailing newlines included.
    const char* report;     // what numerr must print, "" for nothing
};

using Unary = void (*)(const qword*, qword*);
using Binary = void (*)(const qword*, const qword*, qword*);

// Wraps a unary function with its argument maker. The argument is rebuilt on every run, so the
// table holds only recipes, and nothing is computed until a test calls one.
std::function<void(qword*)> call(Unary f, Value x)
{
    return [=](qword* y) {
        qnumber a;
        x(a);
        f(a, y);
    };
}
// The first value becomes the function's first argument: the ordinate for qatan2 and the base for
// qpow and qpowi.
std::function<void(qword*)> call(Binary f, Value x, Value p)
{
    return [=](qword* y) {
        qnumber a, b;
        x(a);
        p(b);
        f(a, b, y);
    };
}

// Entries with -1 must match word for word, including the sign word of zeros and of the largest
// value. The others allow the stated units of the last place, up to 32 for sin and cos of huge
// arguments that go through the long reduction.
const Edge edges[] = {
    {"qexp(0) is exactly 1", call(qexp, num(0)), num(1), -1, ""},
    {"qexp(32768) overflows", call(qexp, num(32768)), overflow_value(false), -1, "\nqexp overflow error\n"},
    {"qexp(-40000) is 0 silently", call(qexp, num(-40000)), num(0), -1, ""},
    {"qexp(11600) overflows in the exponent word", call(qexp, num(11600)), overflow_value(false), -1,
     "\nqexp overflow error\n"},
    {"qexp(-11600) is 0 silently", call(qexp, num(-11600)), num(0), -1, ""},
    {"qsinh(0) is 0", call(qsinh, num(0)), num(0), -1, ""},
    {"qtanh(-20) is -1 to the last place", call(qtanh, num(-20)),
     mpfr_of(num(-20), mpfr_tanh), 1, ""},
    // tanh rounds to +-1 from |x| = 118 on; e^|x| leaves the range at 11535,
    // but the value stays right and nothing is reported.
    {"qtanh(300) is exactly 1", call(qtanh, num(300)), num(1), -1, ""},
    {"qtanh(-12000) is -1 silently", call(qtanh, num(-12000)), num(-1), -1, ""},
    {"qtanh(1e4000) is 1 silently", call(qtanh, lit("1e4000")), num(1), -1, ""},
    {"qlog(1) is exactly 0", call(qlog, num(1)), num(0), -1, ""},
    {"qlog(2) is ln 2 from its two parts", call(qlog, num(2)),
     mpfr_value([](mpfr_ptr r) { mpfr_const_log2(r, MPFR_RNDN); }), 1, ""},
    {"qlog(-0) is a domain error", call(qlog, negative_zero()), num(0), -1, "\nqlog domain error\n"},
    {"qlog(0) is a singularity", call(qlog, num(0)), overflow_value(true), -1, "\nqlog singularity error\n"},
    {"qpowi(-2, 3) is exactly -8", call(qpowi, num(-2), num(3)), num(-8), -1, ""},
    {"qpowi(2, 20000) overflows", call(qpowi, num(2), num(20000)), overflow_value(false), -1,
     "\nqpowi overflow error\n"},
    {"qpowi(-2, 20001) overflows negative", call(qpowi, num(-2), num(20001)), overflow_value(true), -1,
     "\nqpowi overflow error\n"},
    {"qpowi(2, -20000) is 0 silently", call(qpowi, num(2), num(-20000)), num(0), -1, ""},
    // |n| >= 2^31 saturates to 0x7FFFFFFF; the exponent k + 0x4100 is formed
    // without wrapping, so 2^(2^40) overflows instead of coming out as 0.
    {"qpowi(2, 2^40) overflows", call(qpowi, num(2), num(0x1p40)), overflow_value(false), -1,
     "\nqpowi overflow error\n"},
    {"qpowi(-2, -2^40) is 0 silently", call(qpowi, num(-2), num(-0x1p40)), num(0), -1, ""},
    // The powers underflow to zero before the reciprocal: the overflow value
    // keeps the sign that the odd power of a negative base gave the zero.
    {"qpowi(0.5, -20000) reciprocal of an underflowed power", call(qpowi, num(0.5), num(-20000)),
     overflow_value(false), -1, "\nqpowi overflow error\n"},
    {"qpowi(-0.5, -20001) negative overflow value", call(qpowi, num(-0.5), num(-20001)), overflow_value(true),
     -1, "\nqpowi overflow error\n"},
    {"qpowi(0, 0) is 1", call(qpowi, num(0), num(0)), num(1), -1, ""},
    {"qpowi(0, -1) is the overflow value silently", call(qpowi, num(0), num(-1)), overflow_value(false), -1, ""},
    {"qpowi(-3, 2) is 9", call(qpowi, num(-3), num(2)), num(9), -1, ""},
    {"qpowi(-3, 3) is -27", call(qpowi, num(-3), num(3)), num(-27), -1, ""},
    {"qpowi(3, 2.75) ignores the fraction", call(qpowi, num(3), num(2.75)), num(9), -1, ""},
    {"qpowi(0.5, -3) is 8 by one reciprocal", call(qpowi, num(0.5), num(-3)), num(8), -1, ""},
    {"qpow(-8, 1/3) is a domain error of qlog and gives 1", call(qpow, num(-8), num(1.0 / 3)), num(1), -1,
     "\nqlog domain error\n"},
    {"qpow(-2, 3) takes the integer path", call(qpow, num(-2), num(3)), num(-8), -1, ""},
    {"qpow(4, 0.5) is 2 to the last place", call(qpow, num(4), num(0.5)), num(2), 2, ""},
    {"qsqrt(-0) is -0 silently", call(qsqrt, negative_zero()), negative_zero(), -1, ""},
    {"qsqrt(-4) is a domain error", call(qsqrt, num(-4)), num(0), -1, "\nqsqrt domain error\n"},
    {"qsqrt(4) is 2", call(qsqrt, num(4)), num(2), 0, ""},
    {"qsqrt(2) is sqrt 2", call(qsqrt, num(2)), constant(qsqrt2), 0.5, ""},
    {"qsqrt(0.125), odd negative exponent", call(qsqrt, num(0.125)),
     mpfr_of(num(0.125), mpfr_sqrt), 0.5, ""},
    {"qsqrt(0.5), odd negative exponent", call(qsqrt, num(0.5)),
     mpfr_of(num(0.5), mpfr_sqrt), 0.5, ""},
    {"qfloor(-0.5) is -1", call(qfloor, num(-0.5)), num(-1), -1, ""},
    {"qfloor(-3) is -3", call(qfloor, num(-3)), num(-3), -1, ""},
    {"qfloor(-3.25) is -4", call(qfloor, num(-3.25)), num(-4), -1, ""},
    {"qfloor(0.99) is 0", call(qfloor, num(0.99)), num(0), -1, ""},
    {"qfloor(1e200) is unchanged", call(qfloor, num(1e200)), num(1e200), -1, ""},
    {"qsin(0) is 0", call(qsin, num(0)), num(0), -1, ""},
    {"qsin(pi/2) is 1", call(qsin, constant(qpi, -1)), num(1), 16, ""},
    {"qsin(-pi/2) is -1", call(qsin, constant(qpi, -1, true)), num(-1), 16, ""},
    {"qsin(pi) is a zero with the sign word set", call(qsin, constant(qpi)), negative_zero(), -1, ""},
    {"qsin(3 pi/2) is -1", call(qsin, pi_times(1.5)), num(-1), 16, ""},
    {"qcos(0) is 1", call(qcos, num(0)), num(1), 16, ""},
    {"qsin(1e22), first argument of the long reduction", call(qsin, num(1e22)),
     mpfr_of(num(1e22), mpfr_sin), 32, ""},
    {"qsin(1e100) keeps every digit", call(qsin, num(1e100)),
     mpfr_of(num(1e100), mpfr_sin), 32, ""},
    {"qcos(-1e300)", call(qcos, num(-1e300)),
     mpfr_of(num(-1e300), mpfr_cos), 32, ""},
    {"qsin of the largest number", call(qsin, overflow_value(false)), mpfr_of(overflow_value(false), mpfr_sin),
     32, ""},
    {"qatan(1) is pi/4", call(qatan, num(1)), constant(qpi, -2), 1, ""},
    {"qatan(tan(3 pi/8)) is 3 pi/8 by the middle branch", call(qatan, constant(qtan_3pi8)),
     mpfr_of(constant(qtan_3pi8), mpfr_atan), 2, ""},
    {"qatan of the overflow value is pi/2", call(qatan, overflow_value(false)), constant(qpi, -1), 1, ""},
    {"qatan2(0, -1) is pi", call(qatan2, num(0), num(-1)), constant(qpi), -1, ""},
    {"qatan2(0, 0) is 0", call(qatan2, num(0), num(0)), num(0), -1, ""},
    {"qatan2(1, 0) is pi/2", call(qatan2, num(1), num(0)), constant(qpi, -1), -1, ""},
    {"qatan2(-1, 0) is -pi/2", call(qatan2, num(-1), num(0)), constant(qpi, -1, true), -1, ""},
    {"qatan2(-1, -1) is -3 pi/4", call(qatan2, num(-1), num(-1)),
     pi_times(-0.75), 1, ""},
    {"qatan2(-0, -1) is pi (a negative zero ordinate counts as zero)", call(qatan2, negative_zero(), num(-1)),
     constant(qpi), -1, ""},
    // Arguments far apart: a/b would overflow, but the angle is right and silent.
    {"qatan2(1e3000, 1e-3000) is pi/2 silently", call(qatan2, lit("1e3000"), lit("1e-3000")), constant(qpi, -1),
     -1, ""},
    {"qatan2(1e3000, -1e-3000) is pi/2 silently", call(qatan2, lit("1e3000"), lit("-1e-3000")), constant(qpi, -1),
     -1, ""},
    {"qatan2(-1e3000, -1e-3000) is -pi/2 silently", call(qatan2, lit("-1e3000"), lit("-1e-3000")),
     constant(qpi, -1, true), -1, ""},
    {"qatan2(-1e3000, 1e-3000) is -pi/2 silently", call(qatan2, lit("-1e3000"), lit("1e-3000")),
     constant(qpi, -1, true), -1, ""},
    {"qatan2(1e-3000, -1e3000) is pi silently", call(qatan2, lit("1e-3000"), lit("-1e3000")), constant(qpi), -1,
     ""},
    {"qatan2(-1e-3000, 1e3000) is 0 silently", call(qatan2, lit("-1e-3000"), lit("1e3000")), num(0), 0, ""},
};

// Where a/b is finite but beyond 2^340, the angle of parts far apart is the
// arctangent of the quotient word for word: standing in the overflow value
// for a quotient beyond the range changes no value.
TEST(Atan2, FarApartPartsGiveTheArctangentOfTheQuotient)
{
    // Seed 7 makes the 400 pairs repeatable.
    std::mt19937_64 rng(7);
    for (int n = 0; n < 400; ++n) {
        qnumber a, b, q, want, got;
        oracle::random_qnumber(rng, a, QEXP_BIAS + 200, QEXP_BIAS + 8000);
        // b's exponent word sits at least QBITS + 6 below a's, so |a/b| exceeds 2^(QBITS+5)
        // however the mantissas fall. b's lower limit of 2^-8000 against a's upper limit of 2^8000
        // keeps the quotient finite.
        oracle::random_qnumber(rng, b, QEXP_BIAS - 8000, a[1] - QBITS - 6);
        // q is the quotient a/b, whose arctangent is the angle when b is positive.
        qdiv(b, a, q);
        qatan(q, want);
        // A nonzero sign word marks b negative. The angle then moves by pi toward a's side, so pi
        // takes a's sign word before the add: for a > 0 and b < 0, atan(q) lies near -pi/2 and
        // adding pi gives a value near pi/2.
        if (b[0] != 0) {
            qnumber offset;
            qmov(qpi, offset);
            offset[0] = a[0];
            qadd(offset, want, want);
        }
        qatan2(a, b, got);
        // ASSERT stops at the first pair that differs and prints its arguments.
        ASSERT_TRUE(std::equal(got, got + NQ, want)) << oracle::to_string(a) << " " << oracle::to_string(b);
    }
}

class EdgeCase : public testing::TestWithParam<Edge> {};

// Standard output is captured around run alone. want is built after the capture ends, so nothing
// printed while making the expected value can mix with the report under test.
TEST_P(EdgeCase, ValueAndReport)
{
    const Edge& e = GetParam();
    qnumber got, want;
    testing::internal::CaptureStdout();
    e.run(got);
    const std::string printed = testing::internal::GetCapturedStdout();
    e.want(want);
    EXPECT_EQ(printed, e.report);
    // The word comparison tells -0 from +0 and catches the sign of an overflow value. Otherwise
    // the error is measured in units of the 336th bit against want read at 400 bits.
    if (e.tolerance_ulps < 0) {
        for (int k = 0; k < NQ; ++k)
            EXPECT_EQ(got[k], want[k]) << "word " << k << ": got " << oracle::to_string(got);
    } else {
        oracle::Real w(400);
        oracle::to_mpfr(want, w);
        EXPECT_LE(oracle::ulp_error(got, w), e.tolerance_ulps) << "got " << oracle::to_string(got, 60);
    }
}

// Test names may hold only letters, digits and underscores, so every other character becomes '_'.
// The table index is appended so that names stay unique even where two descriptions differ only in
// punctuation.
INSTANTIATE_TEST_SUITE_P(RealFunctions, EdgeCase, testing::ValuesIn(edges),
                         [](const testing::TestParamInfo<Edge>& info) {
                             std::string name;
                             for (char c : info.param.what)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name + "_" + std::to_string(info.index);
                         });

}  // namespace
