// The shared function constants against MPFR: each correctly rounded to 336
// bits, except the 32-bit high part of ln 2 and the double seed coefficients.
#include <gtest/gtest.h>

#include <functional>

#include "func/qfunc.h"
#include "mpfr_oracle.h"

namespace {

// One constant: its name for failure messages, the library's words, and a function that writes the
// exact value into an MPFR number at that number's precision.
struct ConstantCase {
    const char* name;
    const qword* ours;
    std::function<void(mpfr_ptr)> exact;  // at the precision of its argument, rounded to nearest
};

// Compares all NQ words one by one, so a mismatch names its word, and the sign and exponent words
// must match as well as the mantissa.
void expect_words(const qword* ours, const qword* want, const char* name)
{
    for (int k = 0; k < NQ; ++k)
        EXPECT_EQ(ours[k], want[k]) << name << " word " << k;
}

TEST(FuncConstants, CorrectlyRoundedTo336Bits)
{
    const ConstantCase cases[] = {
        {"qhalf", qhalf, [](mpfr_ptr r) { mpfr_set_d(r, 0.5, MPFR_RNDN); }},
        {"qtwo", qtwo, [](mpfr_ptr r) { mpfr_set_ui(r, 2, MPFR_RNDN); }},
        {"qthree", qthree, [](mpfr_ptr r) { mpfr_set_ui(r, 3, MPFR_RNDN); }},
        {"qpi", qpi, [](mpfr_ptr r) { mpfr_const_pi(r, MPFR_RNDN); }},
        {"qln2", qln2, [](mpfr_ptr r) { mpfr_const_log2(r, MPFR_RNDN); }},
        {"qsqrt2", qsqrt2, [](mpfr_ptr r) { mpfr_sqrt_ui(r, 2, MPFR_RNDN); }},
        {"qtan_pi8", qtan_pi8,
         [](mpfr_ptr r) {
             // t carries 1000 bits, so its own rounding lies far below the 336th bit and the
             // rounding that counts is the last operation into r.
             oracle::Real t(1000);
             mpfr_sqrt_ui(t, 2, MPFR_RNDN);
             mpfr_sub_ui(r, t, 1, MPFR_RNDN);
         }},
        {"qtan_3pi8", qtan_3pi8,
         [](mpfr_ptr r) {
             oracle::Real t(1000);
             mpfr_sqrt_ui(t, 2, MPFR_RNDN);
             mpfr_add_ui(r, t, 1, MPFR_RNDN);
         }},
        {"qtwo_sqrtpi", qtwo_sqrtpi,
         [](mpfr_ptr r) {
             oracle::Real t(1000);
             mpfr_const_pi(t, MPFR_RNDN);
             mpfr_rec_sqrt(t, t, MPFR_RNDN);
             mpfr_mul_ui(r, t, 2, MPFR_RNDN);
         }},
        {"qln_sqrt2pi", qln_sqrt2pi,
         [](mpfr_ptr r) {
             oracle::Real t(1000);
             mpfr_const_pi(t, MPFR_RNDN);
             mpfr_mul_ui(t, t, 2, MPFR_RNDN);
             mpfr_log(t, t, MPFR_RNDN);
             mpfr_div_ui(r, t, 2, MPFR_RNDN);
         }},
        {"qln2_lo", qln2_lo,
         [](mpfr_ptr r) {
             // hi = floor(ln 2 · 2^32) / 2^32 keeps the first 32 fractional bits, which are the
             // first 32 significant bits since ln 2 lies in [1/2, 1); lo = ln 2 − hi is the
             // remainder that qln2_lo must hold.
             oracle::Real t(1000), hi(1000);
             mpfr_const_log2(t, MPFR_RNDN);
             mpfr_mul_2si(hi, t, 32, MPFR_RNDN);
             mpfr_floor(hi, hi);
             mpfr_div_2si(hi, hi, 32, MPFR_RNDN);
             mpfr_sub(r, t, hi, MPFR_RNDN);
         }},
    };
    for (const ConstantCase& c : cases) {
        // r has 336 bits, so each case's exact function rounds once to nearest before from_mpfr
        // turns the result into words.
        oracle::Real r(336);
        c.exact(r);
        qnumber want;
        oracle::from_mpfr(r, want);
        expect_words(c.ours, want, c.name);
    }
}

TEST(FuncConstants, Ln2HighPartKeepsExactly32Bits)
{
    const qnumber want = {0, 0x40FF, 0, 0xB172, 0x17F7};
    expect_words(qln2_hi, want, "qln2_hi");
    // hi + lo is ln 2 to well beyond 336 bits.
    oracle::Real sum(800), ln2(800);
    oracle::Real hi(400), lo(400);
    oracle::to_mpfr(qln2_hi, hi);
    oracle::to_mpfr(qln2_lo, lo);
    mpfr_add(sum, hi, lo, MPFR_RNDN);
    mpfr_const_log2(ln2, MPFR_RNDN);
    mpfr_sub(sum, sum, ln2, MPFR_RNDN);
    // An exponent below -360 bounds the difference under 2^-361 in magnitude, far beyond the 336
    // bits of either part.
    EXPECT_LT(mpfr_get_exp(sum), -360);
}

TEST(FuncConstants, SquareRootSeedHoldsDoubles)
{
    // Each seed coefficient must equal the double nearest its decimal literal.
    const std::pair<const qword*, double> cases[] = {
        {qsqrt_c2, -0.204405847}, {qsqrt_c1, 0.890194099}, {qsqrt_c0, 0.313567057}};
    for (const auto& [ours, value] : cases) {
        oracle::Real r(336);
        oracle::to_mpfr(ours, r);
        // This check alone passes for any value that rounds to the double; the comparison below
        // also rules out stray low-order words.
        EXPECT_EQ(mpfr_get_d(r, MPFR_RNDN), value);
        EXPECT_EQ(mpfr_cmp_d(r, value), 0);  // no bits beyond the double
    }
}

}  // namespace
