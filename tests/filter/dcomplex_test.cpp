// The complex arithmetic of the filter designer against std::complex in long
// double, and its guards at the ends of the double range.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <complex>
#include <random>

#include "dcomplex.h"

namespace {

using lcomplex = std::complex<long double>;

// Widens both parts to long double, so the reference results carry more precision than the doubles
// under test.
lcomplex wide(dcomplex z) { return {z.r, z.i}; }

template <class F>
std::string printed(F call)
{
    // cdiv and cabs report their range guards on standard output, so the tests capture it and
    // compare it as text.
    testing::internal::CaptureStdout();
    call();
    return testing::internal::GetCapturedStdout();
}

// A few units of the last place of the larger part.
void expect_close(dcomplex actual, lcomplex expected)
{
    // Both parts share one tolerance scaled by the modulus. For an expected 3 + 4i it is 20
    // DBL_EPSILON, about 4.4e-15, so a small part is judged against the larger one.
    const long double tolerance = 4 * DBL_EPSILON * std::abs(expected);
    EXPECT_NEAR(actual.r, expected.real(), tolerance);
    EXPECT_NEAR(actual.i, expected.imag(), tolerance);
}

TEST(Dcomplex, OperationsAgreeWithWideComplexArithmetic)
{
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> part(-4.0, 4.0);
    for (int trial = 0; trial < 200; ++trial) {
        const dcomplex a = {part(random), part(random)};
        const dcomplex b = {part(random), part(random)};
        dcomplex c;
        cadd(&a, &b, &c);
        expect_close(c, wide(b) + wide(a));
        // The operands come in reverse order: csub(&a, &b, &c) gives b - a and cdiv(&a, &b, &c)
        // gives b / a, as the references show.
        csub(&a, &b, &c);
        expect_close(c, wide(b) - wide(a));
        cmul(&a, &b, &c);
        expect_close(c, wide(b) * wide(a));
        cdiv(&a, &b, &c);
        expect_close(c, wide(b) / wide(a));
        EXPECT_NEAR(cabs(&a), std::abs(wide(a)), 2 * DBL_EPSILON * std::abs(wide(a)));
        csqrt(&a, &c);
        lcomplex root = std::sqrt(wide(a));
        // csqrt keeps the root whose imaginary part is not negative, while std::sqrt keeps the one
        // whose real part is not negative. For 3 - 4i this turns 2 - i into -2 + i.
        if (root.imag() < 0)
            root = -root;
        expect_close(c, root);
    }
}

TEST(Dcomplex, ResultMayBeAnOperand)
{
    dcomplex a = {3.0, -2.0};
    // Result and operands are one object. (3 - 2i)^2 = 5 - 12i comes out only if both parts are
    // read before either is written.
    cmul(&a, &a, &a);
    EXPECT_EQ(a.r, 5.0);
    EXPECT_EQ(a.i, -12.0);
    dcomplex b = {1.0, 1.0};
    csub(&a, &b, &b);
    EXPECT_EQ(b.r, -4.0);
    EXPECT_EQ(b.i, 13.0);
    dcomplex z = {3.0, 4.0};
    csqrt(&z, &z);
    EXPECT_DOUBLE_EQ(z.r, 2.0);
    EXPECT_DOUBLE_EQ(z.i, 1.0);
}

TEST(Dcomplex, DivisionGuardsTheDoubleRange)
{
    const dcomplex zero = {0.0, 0.0};
    const dcomplex one = {1.0, 0.0};
    dcomplex c;
    // Dividing one by zero prints the message and sets both parts to DBL_MAX. The later quotient
    // (1e200 + 1e200i) / 1e-200 overflows the same way.
    EXPECT_EQ(printed([&] { cdiv(&zero, &one, &c); }), "\ncdiv overflow error\n");
    EXPECT_EQ(c.r, DBL_MAX);
    EXPECT_EQ(c.i, DBL_MAX);
    const dcomplex tiny = {1e-200, 0.0};
    const dcomplex huge = {1e200, 1e200};
    EXPECT_EQ(printed([&] { cdiv(&tiny, &huge, &c); }), "\ncdiv overflow error\n");
    const dcomplex two = {2.0, 0.0};
    cdiv(&two, &one, &c);
    EXPECT_EQ(c.r, 0.5);
    EXPECT_EQ(c.i, 0.0);
}

TEST(Dcomplex, AbsoluteValueWithoutIntermediateOverflow)
{
    const dcomplex a = {3.0, 4.0};
    EXPECT_EQ(cabs(&a), 5.0);
    const dcomplex big = {1e300, 1e300};
    // Squaring 1e300 would overflow, and squaring the subnormal 3e-310 would underflow to zero,
    // yet both moduli come out near their true values.
    EXPECT_NEAR(cabs(&big), std::sqrt(2.0L) * 1e300L, 1e285L);
    const dcomplex small = {3e-310, 4e-310};
    EXPECT_NEAR(cabs(&small), 5e-310, 1e-323);
    const dcomplex lopsided = {1.0, 1e-20};
    EXPECT_EQ(cabs(&lopsided), 1.0);
    const dcomplex beyond = {DBL_MAX, DBL_MAX};
    double value = 0.0;
    EXPECT_EQ(printed([&] { value = cabs(&beyond); }), "\ncabs overflow error\n");
    EXPECT_EQ(value, DBL_MAX);
}

TEST(Dcomplex, SquareRootInTheUpperHalfPlane)
{
    struct Case {
        dcomplex z, root;
    };
    // 0 - 2i maps to -1 + i, not 1 - i: the real part of the root takes the sign of the imaginary
    // input.
    const Case cases[] = {
        {{-4, 0}, {0, 2}}, {{0, 2}, {1, 1}}, {{0, -2}, {-1, 1}}, {{3, 4}, {2, 1}}, {{3, -4}, {-2, 1}}, {{4, 0}, {2, 0}},
    };
    for (const Case& c : cases) {
        dcomplex w;
        csqrt(&c.z, &w);
        EXPECT_DOUBLE_EQ(w.r, c.root.r) << c.z.r << " " << c.z.i;
        EXPECT_DOUBLE_EQ(w.i, c.root.i) << c.z.r << " " << c.z.i;
    }
    // Large positive real part beside a small imaginary one: the imaginary
    // part of the root must not be lost to cancellation.
    const dcomplex z = {1e6, 1e-3};
    dcomplex w;
    csqrt(&z, &w);
    EXPECT_NEAR(w.i, 0.5e-6, 1e-22);
}

}  // namespace
