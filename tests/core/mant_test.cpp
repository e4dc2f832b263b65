// Word and mantissa routines, checked against GMP integers: words 2 to 24 of a
// working register read as one 368-bit unsigned number.
#include <gmp.h>
#include <gtest/gtest.h>

#include <random>

#include "core/mant.h"
#include "core/qnumber.h"

namespace {

// The 368 bits are 23 words of 16 bits, words 2 through NW-1. Word 2 is the most significant and
// the last word, the guard word, is the lowest.
constexpr int MANT_BITS = 368;

// Owns one mpz_t for the life of a test object; copying is deleted so that no two objects clear
// the same mpz_t.
struct Big {
    mpz_t v;
    Big() { mpz_init(v); }
    Big(const Big&) = delete;
    Big& operator=(const Big&) = delete;
    ~Big() { mpz_clear(v); }
};

// Reads NW-2 words from x[2] on, most significant word first (order 1) and in native byte order
// within each word, so x[2] becomes the top 16 bits and the guard word the bottom 16.
void mant_to_mpz(const qword* x, mpz_t out)
{
    mpz_import(out, NW - 2, 1, sizeof(qword), 0, 0, x + 2);
}

// Keeps the low 368 bits, as the routines do when a carry or shifted bit leaves word 2.
void expect_mant(const qword* x, const mpz_t expected)
{
    Big want, got;
    // The floor remainder is never negative, so a negative difference from mpz_sub wraps as the
    // routines do: 0 - 1 becomes 2^368 - 1, all 23 words 0xFFFF.
    mpz_fdiv_r_2exp(want.v, expected, MANT_BITS);
    mant_to_mpz(x, got.v);
    EXPECT_EQ(mpz_cmp(got.v, want.v), 0);
}

// Fills every word, sign and exponent included. Pattern 0 makes about three words in four 0xFFFF
// and pattern 1 about three in four zero, which gives long carry and borrow chains; patterns 2 and
// 3 leave each word fully random.
void random_work(std::mt19937_64& rng, qword* x)
{
    const int pattern = static_cast<int>(rng() % 4);
    for (int k = 0; k < NW; ++k) {
        qword w = static_cast<qword>(rng());
        if (pattern == 0)
            w = (rng() % 4) ? 0xFFFF : w;
        else if (pattern == 1)
            w = (rng() % 4) ? 0 : w;
        x[k] = w;
    }
}

TEST(WordRoutines, MovxThenCopyBackRestoresNumberAndClearsGuard)
{
    qnumber q;
    for (int k = 0; k < NQ; ++k)
        q[k] = static_cast<qword>(0x1111 * k + 7);
    qwork w;
    // Starting the guard word at 0xBEEF shows that qmovx writes it to 0 rather than leaving what
    // was there.
    w[NQ] = 0xBEEF;
    qmovx(q, w);
    EXPECT_EQ(w[NQ], 0);
    qnumber back;
    qmov(w, back);
    for (int k = 0; k < NQ; ++k)
        EXPECT_EQ(back[k], q[k]) << "word " << k;
}

TEST(WordRoutines, ClearKeepsGuardWord)
{
    qwork w;
    for (int k = 0; k < NW; ++k)
        w[k] = 0x5A5A;
    // qclear zeroes words 0 to NQ-1 only, so word NQ still holds 0x5A5A afterwards.
    qclear(w);
    for (int k = 0; k < NQ; ++k)
        EXPECT_EQ(w[k], 0);
    EXPECT_EQ(w[NQ], 0x5A5A);
}

TEST(WordRoutines, NegComplementsOnlyTheSign)
{
    qnumber q = {0, 0x4100, 0, 0x8000, 1, 2};
    // qneg flips word 0 between 0 and 0xFFFF and leaves the exponent and mantissa words as they
    // were; a second call restores 0.
    qneg(q);
    EXPECT_EQ(q[0], 0xFFFF);
    EXPECT_EQ(q[1], 0x4100);
    EXPECT_EQ(q[4], 1);
    qneg(q);
    EXPECT_EQ(q[0], 0);
}

TEST(WordRoutines, SetmaxKeepsNegativeSign)
{
    qnumber q = {0xFFFF, 0x1234, 7, 0x8000};
    // The negative sign 0xFFFF survives, word 2 is cleared, and words 3 to NQ-1 all become 0xFFFF
    // under the exponent QEXP_MAX.
    qsetmax(q);
    EXPECT_EQ(q[0], 0xFFFF);
    EXPECT_EQ(q[1], QEXP_MAX);
    EXPECT_EQ(q[2], 0);
    for (int k = 3; k < NQ; ++k)
        EXPECT_EQ(q[k], 0xFFFF);
}

TEST(MantRoutines, AddAndSubAreModular368BitArithmeticLeavingSignAndExponent)
{
    std::mt19937_64 rng(11);
    for (int trial = 0; trial < 2000; ++trial) {
        qwork a, b, sum, diff;
        random_work(rng, a);
        random_work(rng, b);
        for (int k = 0; k < NW; ++k)
            sum[k] = diff[k] = b[k];
        mant_add(a, sum);
        mant_sub(a, diff);
        Big ma, mb, want;
        mant_to_mpz(a, ma.v);
        mant_to_mpz(b, mb.v);
        mpz_add(want.v, mb.v, ma.v);
        expect_mant(sum, want.v);
        mpz_sub(want.v, mb.v, ma.v);
        expect_mant(diff, want.v);
        EXPECT_EQ(sum[0], b[0]);
        EXPECT_EQ(sum[1], b[1]);
        EXPECT_EQ(diff[0], b[0]);
        EXPECT_EQ(diff[1], b[1]);
    }
}

// A positive count multiplies by 2^count; a negative one floor-divides, dropping the bits that
// leave the bottom. Bits pushed above word 2 are removed later by expect_mant.
void shift_by_mpz(const qword* x, int count, mpz_t out)
{
    mant_to_mpz(x, out);
    if (count >= 0)
        mpz_mul_2exp(out, out, count);
    else
        mpz_fdiv_q_2exp(out, out, -count);
}

TEST(MantRoutines, FixedShiftsMoveBitsAndLoseTheLeavingEnd)
{
    using Shift = void (*)(qword*);
    const struct {
        Shift fn;
        int count;
    } shifts[] = {{mant_shr1, -1}, {mant_shl1, 1},   {mant_shr8, -8},
                  {mant_shl8, 8},  {mant_shr16, -16}, {mant_shl16, 16}};
    std::mt19937_64 rng(12);
    for (const auto& s : shifts) {
        for (int trial = 0; trial < 200; ++trial) {
            qwork x;
            random_work(rng, x);
            Big want;
            shift_by_mpz(x, s.count, want.v);
            // Saved so the test can show that a shift touches only words 2 onward.
            const qword sign = x[0], exponent = x[1];
            s.fn(x);
            expect_mant(x, want.v);
            EXPECT_EQ(x[0], sign);
            EXPECT_EQ(x[1], exponent);
        }
    }
}

TEST(MantRoutines, ShiftByAnyCountIncludingBeyondTheWidth)
{
    std::mt19937_64 rng(13);
    // Counts past 368 either way shift every bit out, so the expected result is zero: count 400
    // gives m * 2^400 mod 2^368 = 0.
    for (int count = -400; count <= 400; ++count) {
        qwork x;
        random_work(rng, x);
        Big want;
        shift_by_mpz(x, count, want.v);
        mant_shift(x, count);
        expect_mant(x, want.v);
    }
}

TEST(MantRoutines, ShiftDownAndUpByEightLosesOnlyTheGuardLowByte)
{
    qwork x;
    for (int k = 0; k < NW; ++k)
        x[k] = static_cast<qword>(0x0123 + 0x1F1F * k);
    x[2] = 0;
    qwork y;
    for (int k = 0; k < NW; ++k)
        y[k] = x[k];
    mant_shift(y, -8);
    mant_shift(y, 8);
    for (int k = 0; k < NW - 1; ++k)
        EXPECT_EQ(y[k], x[k]) << "word " << k;
    // The guard word's low byte falls off the bottom going down and comes back as zeros. Here word
    // 24 is 0x0123 + 0x1F1F*24, truncated to 0xEC0B, so it ends as 0xEC00.
    EXPECT_EQ(y[NW - 1], x[NW - 1] & 0xFF00);
}

TEST(MantRoutines, NormalizeEdgeCases)
{
    qwork lowest = {};
    lowest[23] = 1;
    int shift = 0;
    // The single set bit is bit 0 of word 23. Reaching bit 15 of word 3 takes 20 words of 16 bits
    // plus 15, so 335 places left. A non-zero mantissa returns 0.
    EXPECT_EQ(mant_normalize(lowest, shift), 0);
    EXPECT_EQ(shift, 335);
    EXPECT_EQ(lowest[3], 0x8000);
    for (int k = 4; k < NW; ++k)
        EXPECT_EQ(lowest[k], 0);

    qwork zero = {};
    zero[0] = 0xFFFF;
    zero[1] = 0x4100;
    // An all-zero mantissa returns 1 and leaves the exponent word as it was.
    EXPECT_EQ(mant_normalize(zero, shift), 1);
    EXPECT_EQ(zero[1], 0x4100);

    qwork carried = {};
    carried[2] = 1;
    carried[23] = 3;
    // A bit in word 2 sits above the normal position, so the shift is one place right and that bit
    // lands as bit 15 of word 3. Word 23's 3 becomes 1, with its low bit moved to bit 15 of word
    // 24.
    EXPECT_EQ(mant_normalize(carried, shift), 0);
    EXPECT_EQ(shift, -1);
    EXPECT_EQ(carried[2], 0);
    EXPECT_EQ(carried[3], 0x8000);
    EXPECT_EQ(carried[23], 1);
    EXPECT_EQ(carried[24], 0x8000);

    qwork guard_only = {};
    guard_only[24] = 0x0040;
    // The guard word takes part: 0x0040 is bit 6 of word 24, and reaching bit 15 of word 3 takes
    // 21 words of 16 bits plus 9.
    EXPECT_EQ(mant_normalize(guard_only, shift), 0);
    EXPECT_EQ(shift, 336 + 9);
    EXPECT_EQ(guard_only[3], 0x8000);
}

// For a non-zero mantissa the normal position and the shift are fixed by the
// position of the leading bit alone.
TEST(MantRoutines, NormalizeRandomMantissas)
{
    std::mt19937_64 rng(14);
    for (int trial = 0; trial < 3000; ++trial) {
        qwork x;
        random_work(rng, x);
        // Clear a random number of leading bits so every shift distance occurs.
        const int clear = static_cast<int>(rng() % MANT_BITS);
        Big m;
        mant_to_mpz(x, m.v);
        mpz_fdiv_r_2exp(m.v, m.v, MANT_BITS - clear);
        // A mantissa cleared to zero is skipped; that case returns 1 and is covered by
        // NormalizeEdgeCases.
        if (mpz_sgn(m.v) == 0)
            continue;
        for (int k = 2; k < NW; ++k)
            x[k] = 0;
        // mpz_export leaves out leading zero words, so count may be below 23. The words are
        // therefore placed right-aligned, the last one going into word NW-1.
        size_t count = 0;
        qword words[NW] = {};
        mpz_export(words, &count, 1, sizeof(qword), 0, 0, m.v);
        for (size_t k = 0; k < count; ++k)
            x[NW - count + k] = words[k];

        const int leading = static_cast<int>(mpz_sizeinbase(m.v, 2));  // bits 1..368
        // Bit 15 of word 3 is bit 351 counting from 0 at the bottom, and the leading bit is bit
        // leading-1, so the shift is 352 - leading. A leading of 17 gives 335, as in the edge
        // case, and 353 (a bit in word 2) gives -1.
        const int want_shift = (MANT_BITS - 16) - leading;  // leading bit to bit 15 of word 3
        Big want;
        shift_by_mpz(x, want_shift, want.v);
        int shift = 0;
        ASSERT_EQ(mant_normalize(x, shift), 0);
        EXPECT_EQ(shift, want_shift);
        expect_mant(x, want.v);
        EXPECT_EQ(x[2], 0);
        EXPECT_NE(x[3] & 0x8000, 0);
    }
}

TEST(MantRoutines, CmpIgnoresGuardWordAndReadsWordTwoFirst)
{
    qwork a = {}, b = {};
    a[24] = 0xFFFF;
    // The guard word is ignored, so 0xFFFF there still compares equal; after that, a 1 in word 2
    // outweighs a 1 in word 23.
    EXPECT_EQ(mant_cmp(a, b), 0);
    a[23] = 1;
    EXPECT_EQ(mant_cmp(a, b), 1);
    b[2] = 1;
    EXPECT_EQ(mant_cmp(a, b), -1);
    EXPECT_EQ(mant_cmp(b, a), 1);
    a[0] = 0xFFFF;  // the sign and exponent take no part
    b[1] = 0x7000;
    EXPECT_EQ(mant_cmp(b, a), 1);
}

}  // namespace
