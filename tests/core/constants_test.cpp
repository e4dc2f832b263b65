// The core constants against powers of ten computed by MPFR.
#include <gtest/gtest.h>

#include "core/qnumber.h"
#include "mpfr_oracle.h"

namespace {

// 10^power rounded to the nearest 336-bit mantissa, then lowered by one unit
// of the last place when one_below is set.
void expected_power(long power, bool one_below, qword* q)
{
    oracle::widen_exponent_range();
    oracle::Real exact(20000);  // holds 10^4096 exactly; 10^-4096 far beyond 336 bits
    // Builds 10^|power| first; a negative power then takes its reciprocal.
    mpfr_ui_pow_ui(exact, 10, static_cast<unsigned long>(power < 0 ? -power : power), MPFR_RNDN);
    if (power < 0)
        mpfr_ui_div(exact, 1, exact, MPFR_RNDN);
    oracle::Real rounded(336);
    // This is the only rounding to 336 bits; `exact` is then nearest, and `nextbelow` lowers it by
    // one unit.
    mpfr_set(rounded, exact, MPFR_RNDN);
    if (one_below)
        mpfr_nextbelow(rounded);
    oracle::from_mpfr(rounded, q);
}

void expect_words(const qword* got, const qword* want, const char* what)
{
    for (int k = 0; k < NQ; ++k)
        EXPECT_EQ(got[k], want[k]) << what << ", word " << k;
}

TEST(CoreConstants, PowerOfTenTablesAreNearestExceptTwoEntriesOneUnitBelow)
{
    // Index 0 holds 10^4096 and index 12 holds 10^1, halving the power at each step.
    for (int index = 0; index < 13; ++index) {
        const long power = 1L << (12 - index);
        for (const long signed_power : {power, -power}) {
            // Only 10^1024 and 10^-128 are expected one unit below the nearest value.
            const bool one_below = signed_power == 1024 || signed_power == -128;
            qnumber want;
            expected_power(signed_power, one_below, want);
            const qword* got = signed_power > 0 ? qpow10_table[index] : qpow10_neg_table[index];
            expect_words(got, want, ("10^" + std::to_string(signed_power)).c_str());
        }
    }
}

TEST(CoreConstants, SmallPositivePowersAreExact)
{
    // 10^128 = 2^128 × 5^128, and 5^128 needs fewer than 336 bits, so these entries must be exact.
    for (int index = 5; index < 13; ++index) {  // 10^128 down to 10^1
        oracle::Real got(336), exact(2000);
        oracle::to_mpfr(qpow10_table[index], got);
        mpfr_ui_pow_ui(exact, 10, 1UL << (12 - index), MPFR_RNDN);
        EXPECT_EQ(mpfr_cmp(got, exact), 0) << "10^" << (1 << (12 - index));
    }
}

TEST(CoreConstants, ScalarConstantsAndTheirTableTwins)
{
    qnumber want;
    expected_power(0, false, want);
    expect_words(qone, want, "qone");
    expected_power(1, false, want);
    expect_words(qten, want, "qten");
    // The last table entry and qten must match word for word.
    expect_words(qpow10_table[12], qten, "last entry of the positive table");
    expected_power(-1, false, want);
    expect_words(qtenth, want, "qtenth");
    expect_words(qpow10_neg_table[12], qtenth, "last entry of the negative table");
    const qnumber zero = {};
    expect_words(qzero, zero, "qzero");
}

}  // namespace
