// qcmp, ltoq and qintfrac against MPFR.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "core/qnumber.h"
#include "mpfr_oracle.h"

namespace {

// Wraps the qnumber array in a struct so that test values can be copied, returned and
// brace-initialised; `Q{}` has every word 0, which is +0.
struct Q {
    qnumber w;
};

// A double's 53-bit mantissa fits in the 64-bit MPFR value, so `mpfr_set_d` is exact and the
// qnumber holds exactly d.
Q from_double(double d)
{
    oracle::Real r(64);
    mpfr_set_d(r, d, MPFR_RNDN);
    Q q;
    oracle::from_mpfr(r, q.w);
    return q;
}

Q negative_zero()
{
    // Every word is 0 except the sign word, so qcmp must treat this as equal to `Q{}`.
    Q q{};
    q.w[0] = QSIGN_NEG;
    return q;
}

Q overflow_value()
{
    Q q{};
    qsetmax(q.w);
    return q;
}

Q with_sign(const Q& x, qword sign)
{
    // Sets any raw sign word, including values other than 0 and QSIGN_NEG.
    Q q = x;
    q.w[0] = sign;
    return q;
}

// The same number with the last mantissa word changed by delta.
Q nudged(const Q& x, int delta)
{
    Q q = x;
    // The cast wraps the sum back into a qword, so a word at its limit wraps instead of carrying
    // into the word before it.
    q.w[NQ - 1] = static_cast<qword>(q.w[NQ - 1] + delta);
    return q;
}

struct CmpCase {
    const char* name;
    Q a, b;
    // The sign of a - b, as -1, 0 or 1.
    int want;
};

TEST(Qcmp, HandPickedCases)
{
    const Q one = from_double(1), two = from_double(2), third = from_double(1.0 / 3);
    // Exponent word 1, the lowest non-zero one, with only the leading mantissa bit (0x8000 in word
    // 3) set.
    const Q smallest = [] {
        Q q{};
        q.w[1] = 1;
        q.w[3] = 0x8000;
        return q;
    }();
    Q negative_smallest = smallest;
    negative_smallest.w[0] = QSIGN_NEG;
    const CmpCase cases[] = {
        {"0 vs -0", {}, negative_zero(), 0},
        {"-0 vs 0", negative_zero(), {}, 0},
        {"1 vs 2", one, two, -1},
        {"-1 vs -2", from_double(-1), from_double(-2), 1},
        {"x vs x", third, third, 0},
        {"overflow vs 1", overflow_value(), one, 1},
        {"1 vs -overflow", one, [] { Q q = overflow_value(); q.w[0] = QSIGN_NEG; return q; }(), 1},
        {"last word larger", nudged(third, 1), third, 1},
        {"negative, last word larger", nudged(from_double(-1.0 / 3), 1), from_double(-1.0 / 3), -1},
        {"smallest vs 0", smallest, {}, 1},
        {"-0 vs smallest", negative_zero(), smallest, -1},
        {"-smallest vs -0", negative_smallest, negative_zero(), -1},
        {"smallest vs -smallest", smallest, negative_smallest, 1},
        // Their difference lies below the range, yet they differ.
        {"smallest + 1 unit vs smallest", nudged(smallest, 1), smallest, 1},
        {"-smallest - 1 unit vs -smallest", nudged(negative_smallest, 1), negative_smallest, -1},
        {"0 vs 1", {}, one, -1},
        {"-0 vs -1", negative_zero(), from_double(-1), 1},
        // Sign words that differ decide by a's sign word alone, even when
        // both are non-zero (both read as negative).
        {"sign word 1 vs -2", with_sign(one, 0x0001), from_double(-2), -1},
    };
    for (const CmpCase& c : cases)
        EXPECT_EQ(qcmp(c.a.w, c.b.w), c.want) << c.name;
}

// Random pairs from every exponent range (one in five among the smallest
// magnitudes, which are compared through their difference), with equal
// exponents and nearly equal mantissas often enough to reach every word of
// the comparison.
TEST(Qcmp, AgreesWithMpfrOnRandomPairs)
{
    // The fixed seed makes a failing pair reproducible.
    std::mt19937_64 rng(20261212);
    // 336 bits, which is 21 mantissa words of 16 bits, so conversions to MPFR lose nothing.
    oracle::Real x(336), y(336);
    for (int n = 0; n < 20000; ++n) {
        const bool tiny = n % 5 == 4;
        // One iteration in five draws exponents 1 to 336; the others draw from 337 to QEXP_MAX.
        const int lowest = tiny ? 1 : 337, highest = tiny ? 336 : QEXP_MAX;
        Q a, b;
        oracle::random_qnumber(rng, a.w, lowest, highest);
        // Because 4 and 5 share no factor, every mode also meets the tiny range: n = 4, 9, 14 and
        // 19 are tiny in modes 0, 1, 2 and 3.
        switch (n % 4) {
        case 0:
            oracle::random_qnumber(rng, b.w, lowest, highest);
            break;
        case 1:  // same sign and exponent
            oracle::random_qnumber(rng, b.w, a.w[1], a.w[1]);
            b.w[0] = a.w[0];
            break;
        case 2:  // equal except one word
            b = a;
            // Flips one random bit in one of the mantissa words 3 to 23.
            b.w[3 + rng() % 21] ^= static_cast<qword>(1u << (rng() % 16));
            // Keeps the leading mantissa bit set even when the flip cleared it.
            b.w[3] |= 0x8000;
            break;
        default:  // equal magnitude, maybe other sign
            b = a;
            b.w[0] = (rng() & 1) ? QSIGN_NEG : 0;
            break;
        }
        oracle::to_mpfr(a.w, x);
        oracle::to_mpfr(b.w, y);
        const int c = mpfr_cmp(x, y);
        // `mpfr_cmp` returns any int of the right sign, so it is reduced to -1, 0 or 1 to match
        // qcmp.
        const int want = c > 0 ? 1 : (c < 0 ? -1 : 0);
        ASSERT_EQ(qcmp(a.w, b.w), want) << oracle::to_string(a.w) << " vs " << oracle::to_string(b.w);
    }
}

TEST(Ltoq, EdgeCasesAreExact)
{
    struct Case {
        std::int32_t n;
        // Expected sign word, exponent word and mantissa words 3 and 4; every other word is
        // expected 0. For example, 10 is 1010 in binary, which gives word 3 0xA000 and exponent
        // 0x4100 + 3.
        qword sign, exponent, word3, word4;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},
        {1, 0, 0x4100, 0x8000, 0},
        {-1, QSIGN_NEG, 0x4100, 0x8000, 0},
        {10, 0, 0x4103, 0xA000, 0},
        {65535, 0, 0x410F, 0xFFFF, 0},
        {65536, 0, 0x4110, 0x8000, 0},
        {2147483647, 0, 0x411E, 0xFFFF, 0xFFFE},
        {-2147483647 - 1, QSIGN_NEG, 0x411F, 0x8000, 0},
    };
    for (const Case& c : cases) {
        qnumber q;
        // Filling with 0x5555 makes any word that ltoq leaves unwritten fail the comparison.
        for (qword& w : q)
            w = 0x5555;  // every word must be written
        ltoq(&c.n, q);
        const qnumber want = {c.sign, c.exponent, 0, c.word3, c.word4};
        for (int k = 0; k < NQ; ++k)
            EXPECT_EQ(q[k], want[k]) << c.n << " word " << k;
    }
}

TEST(Ltoq, RandomIntegersAreExact)
{
    std::mt19937 rng(7);
    oracle::Real got(336);
    for (int n = 0; n < 5000; ++n) {
        // A right shift of 0 to 31 bits spreads the values over every bit length, not just the
        // largest.
        const auto value = static_cast<std::int32_t>(rng() >> (rng() % 32));
        const std::int32_t signed_value = (n & 1) ? -value : value;
        qnumber q;
        ltoq(&signed_value, q);
        oracle::to_mpfr(q, got);
        ASSERT_EQ(mpfr_cmp_si(got, signed_value), 0) << signed_value;
        // ltoq output always has word 2 equal to 0.
        ASSERT_EQ(q[2], 0);
    }
}

struct IntFracCase {
    double x;
    std::int32_t n;
    double f;
};

TEST(Qintfrac, HandPickedCases)
{
    // Below 1 the fraction keeps x's sign (-0.5 gives n = 0, f = -0.5); at 1 and above it is |x| -
    // |n| (-2.5 gives -2 and 0.5). At 2^31 and beyond, n saturates at 0x7FFFFFFF while f stays
    // exact.
    const IntFracCase cases[] = {
        {2.5, 2, 0.5},
        {-2.5, -2, 0.5},
        {-0.5, 0, -0.5},
        {0.0, 0, 0.0},
        {1.0, 1, 0.0},
        {65536.75, 65536, 0.75},
        {-65535.125, -65535, 0.125},
        {1099511627776.25, 0x7FFFFFFF, 0.25},   // 2^40 + 0.25
        {-1099511627776.0, -0x7FFFFFFF, 0.0},   // -2^40
        {2147483647.5, 2147483647, 0.5},
        {2147483648.0, 0x7FFFFFFF, 0.0},         // 2^31: 32 integer bits saturate
    };
    for (const IntFracCase& c : cases) {
        const Q x = from_double(c.x);
        // Starting at 12345 means a case that expects 0 fails if qintfrac never writes n.
        std::int32_t n = 12345;
        qnumber f;
        qintfrac(x.w, &n, f);
        EXPECT_EQ(n, c.n) << c.x;
        const Q want = from_double(c.f);
        for (int k = 0; k < NQ; ++k)
            EXPECT_EQ(f[k], want.w[k]) << c.x << " fraction word " << k;
    }
}

// The largest magnitude shifts all its integer bits out: n saturates, f is 0.
TEST(Qintfrac, OverflowValueSaturates)
{
    // A non-zero sign word saturates n to -0x7FFFFFFF instead.
    for (const qword sign : {qword{0}, QSIGN_NEG}) {
        Q x = overflow_value();
        x.w[0] = sign;
        std::int32_t n = 0;
        qnumber f;
        qintfrac(x.w, &n, f);
        EXPECT_EQ(n, sign ? -0x7FFFFFFF : 0x7FFFFFFF);
        EXPECT_TRUE(std::all_of(f, f + NQ, [](qword w) { return w == 0; }));
    }
}

// The fraction is exact: |x| - |n| for |x| >= 1 (below 2^31), x itself below 1.
TEST(Qintfrac, RandomValuesSplitExactly)
{
    std::mt19937_64 rng(11);
    // 400 bits keep the truncation and the subtraction exact.
    oracle::Real x(336), integer(400), fraction(400), got(336);
    for (int n = 0; n < 20000; ++n) {
        qnumber q;
        oracle::random_qnumber(rng, q, QEXP_BIAS - 40, QEXP_BIAS + 31);
        oracle::to_mpfr(q, x);
        std::int32_t i;
        qnumber f;
        qmov(q, f);
        // Passing the same array as input and fraction output checks that the two may alias.
        qintfrac(f, &i, f);  // the fraction may overwrite its argument
        // `mpfr_trunc` rounds toward zero, so -2.5 gives -2, matching the expected i.
        mpfr_trunc(integer, x);
        ASSERT_EQ(mpfr_cmp_si(integer, i), 0) << oracle::to_string(q);
        mpfr_sub(fraction, x, integer, MPFR_RNDN);
        // With a non-zero integer part the fraction is a magnitude: -2.5 - (-2) = -0.5, which
        // becomes 0.5.
        if (mpfr_cmp_ui(integer, 0) != 0)
            mpfr_abs(fraction, fraction, MPFR_RNDN);
        oracle::to_mpfr(f, got);
        ASSERT_EQ(mpfr_cmp(got, fraction), 0) << oracle::to_string(q);
        if (mpfr_zero_p(fraction)) {
            // Both the sign word and the exponent word must be 0, which rules out -0.
            ASSERT_EQ(f[0] | f[1], 0) << "a zero fraction is +0";
        }
    }
}

}  // namespace
