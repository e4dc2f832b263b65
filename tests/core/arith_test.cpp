// Addition, subtraction, multiplication and division: bit-for-bit agreement
// with the literal reference model, accuracy against MPFR at higher precision,
// and the rounding, overflow, underflow and reporting edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>

#include "core/mant.h"
#include "core/qnumber.h"
#include "mpfr_oracle.h"
#include "reference_model.h"

namespace {

using Op = void (*)(const qword*, const qword*, qword*);

constexpr qnumber ONE = {0, 0x4100, 0, 0x8000};
constexpr qnumber TWO = {0, 0x4101, 0, 0x8000};

// 2^k as a qnumber.
void power_of_two(int k, qword* q)
{
    std::fill_n(q, NQ, qword{0});
    q[1] = static_cast<qword>(QEXP_ONE + k);
    q[3] = 0x8000;
}

void max_value(qword sign, qword* q)
{
    q[0] = sign;
    qsetmax(q);
}

std::string words(const qword* q, int count = NQ)
{
    std::string s;
    char buf[8];
    for (int k = 0; k < count; ++k) {
        std::snprintf(buf, sizeof buf, "%04X ", q[k]);
        s += buf;
    }
    return s;
}

bool all_zero(const qword* q)
{
    return std::all_of(q, q + NQ, [](qword w) { return w == 0; });
}

// Mantissa patterns that stress carries and the one-word paths, besides the
// random ones.
void special_mantissa(int kind, std::mt19937_64& rng, qword* q)
{
    switch (kind) {
    case 0:  // all ones
        std::fill(q + 3, q + NQ, qword{0xFFFF});
        break;
    case 1:  // 1/2 exactly
        std::fill(q + 3, q + NQ, qword{0});
        q[3] = 0x8000;
        break;
    case 2:  // one significant word
        std::fill(q + 4, q + NQ, qword{0});
        q[3] = static_cast<qword>(rng() | 0x8000);
        break;
    case 3:  // leading word all ones, a random second word, the rest zero or ones
        q[3] = 0xFFFF;
        q[4] = static_cast<qword>(rng());
        std::fill(q + 5, q + NQ, (rng() & 1) ? qword{0xFFFF} : qword{0});
        break;
    default:
        break;
    }
}

void random_operand(std::mt19937_64& rng, qword* q)
{
    oracle::random_qnumber(rng, q);
    const int kind = static_cast<int>(rng() % 16);
    special_mantissa(kind, rng, q);
}

// Production and model run on copies of the same working register; every
// word must agree, the exponent word (the shift counter) and the guard included.
void expect_model_agreement(const char* what, void (*ours)(const qword*, qword*),
                            void (*model_fn)(const qword*, qword*), const qword* a, const qword* m)
{
    qwork got, want;
    std::copy_n(m, NW, got);
    std::copy_n(m, NW, want);
    ours(a, got);
    model_fn(a, want);
    ASSERT_TRUE(std::equal(got, got + NW, want)) << what << "\n a " << words(a) << "\n m " << words(m, NW)
                                                  << "\n got  " << words(got, NW) << "\n want " << words(want, NW);
}

TEST(ReferenceModel, MantissaRoutinesAgreeBitForBitOnRandomOperands)
{
    std::mt19937_64 rng(2024);
    model::dropped_carries = 0;
    for (int trial = 0; trial < 100000; ++trial) {
        qnumber a;
        qwork m;
        random_operand(rng, a);
        random_operand(rng, m);
        m[NQ] = static_cast<qword>(rng());
        // Small exponent words reach the limit of the normalising shifts.
        m[1] = (trial % 64 == 0) ? static_cast<qword>(rng() % 4) : m[1];
        expect_model_agreement("mant_mul", mant_mul, model::mant_mul, a, m);
        expect_model_agreement("mant_mul1", mant_mul1, model::mant_mul1, a, m);

        m[1] = 4;  // the divider's starting count
        expect_model_agreement("mant_div", mant_div, model::mant_div, a, m);
        std::fill(a + 4, a + NQ, qword{0});
        expect_model_agreement("mant_div one word", mant_div, model::mant_div, a, m);
    }
    // Added in order of significance, rule P never drops a carry: that is why
    // the production code may sum the same products exactly in columns.
    EXPECT_EQ(model::dropped_carries, 0);
}

TEST(ReferenceModel, MantissaRoutinesAgreeOnEveryLeadingDivisorWord)
{
    std::mt19937_64 rng(7);
    model::dropped_carries = 0;
    for (std::uint32_t d = 0x8000; d <= 0xFFFF; ++d) {
        qnumber a;
        qwork m;
        random_operand(rng, a);
        oracle::random_qnumber(rng, m);
        a[3] = static_cast<qword>(d);
        a[4] = static_cast<qword>(d & 1 ? 0xFFFF : rng());
        m[1] = 4;
        m[NQ] = 0;
        expect_model_agreement("mant_div", mant_div, model::mant_div, a, m);
    }
    // The seed's square adds out of order, yet no leading word makes it drop a carry.
    EXPECT_EQ(model::dropped_carries, 0);
}

// Buffers whose leading bit stands zero to five places below bit 15 of word
// 3, with all-ones tails that carry into word 2, and counters from 0 up.
TEST(ReferenceModel, MantRoundAgreesOnShiftsLimitsAndCarries)
{
    std::mt19937_64 rng(8);
    for (int trial = 0; trial < 20000; ++trial) {
        model::buffer p;
        for (int k = 0; k < model::NB; ++k)
            p[k] = (trial % 3 == 0) ? 0xFFFF : static_cast<qword>(rng());
        p[2] = 0;
        p[3] = static_cast<qword>((p[3] | 0x8000) >> (trial % 6));
        qwork q = {};
        q[1] = static_cast<qword>(rng() % 6);
        model::buffer got, want;
        qwork q_got, q_want;
        std::copy_n(p, model::NB, got);
        std::copy_n(p, model::NB, want);
        std::copy_n(q, NW, q_got);
        std::copy_n(q, NW, q_want);
        mant_round(got, q_got);
        model::mant_round(want, q_want);
        ASSERT_TRUE(std::equal(got, got + model::NB, want)) << "\n p    " << words(p, model::NB) << "\n got  "
                                                           << words(got, model::NB) << "\n want "
                                                           << words(want, model::NB);
        ASSERT_EQ(q_got[1], q_want[1]);
    }
}

// ---------------------------------------------------------------------------
// Accuracy against MPFR.

// The exact result rounded to 336 bits to nearest, ties away from zero.
void round_nearest_away(mpfr_srcptr exact, mpfr_ptr out)
{
    oracle::Real wider(337);
    mpfr_set(wider, exact, MPFR_RNDZ);
    const bool tie = mpfr_equal_p(wider, exact) && mpfr_set(out, exact, MPFR_RNDZ) != 0;
    mpfr_set(out, exact, tie ? MPFR_RNDA : MPFR_RNDN);
}

bool larger_magnitude(const qword* x, const qword* y)
{
    return std::lexicographical_compare(y + 1, y + NQ, x + 1, x + NQ);
}

// What addition defines, computed with MPFR: like-signed magnitudes rounded
// to nearest with ties away from zero; for unlike signs the smaller
// magnitude cut off below the guard word of the larger and the difference
// truncated to 336 bits; an operand more than 337 binary places below the
// other leaves the larger unchanged. For results inside the range.
void defined_sum(const qword* a, const qword* b, bool subtract, qword* want)
{
    qnumber x, y;  // the two operands with their effective signs
    qmov(a, x);
    qmov(b, y);
    if (subtract)
        qneg(x);
    const qword* big = larger_magnitude(x, y) ? x : y;
    const qword* small = big == x ? y : x;
    if (int{small[1]} - int{big[1]} < -337) {
        qmov(big, want);
        return;
    }
    oracle::Real vbig(336), vsmall(336), result(336), exact(1400);
    oracle::to_mpfr(big, vbig);
    oracle::to_mpfr(small, vsmall);
    if ((big[0] != 0) == (small[0] != 0)) {
        mpfr_add(exact, vbig, vsmall, MPFR_RNDN);
        round_nearest_away(exact, result);
    } else {
        // The guard word of the larger ends at 2^(exponent - bias - 352).
        const long guard_end = long{big[1]} - QEXP_BIAS - 352;
        mpfr_mul_2si(exact, vsmall, -guard_end, MPFR_RNDN);
        mpfr_trunc(exact, exact);
        mpfr_mul_2si(exact, exact, guard_end, MPFR_RNDN);
        mpfr_add(exact, vbig, exact, MPFR_RNDN);
        mpfr_set(result, exact, MPFR_RNDZ);
    }
    if (mpfr_zero_p(result))
        mpfr_set_zero(result, 1);
    oracle::from_mpfr(result, want);
}

struct Sweep {
    const char* name;
    Op ours;
    int (*exact)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);  // exact(r, a_value, b_value)
    const char* overflow_line;
};

void PrintTo(const Sweep& sweep, std::ostream* os)
{
    *os << sweep.name;
}

int mpfr_b_plus_a(mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b, mpfr_rnd_t rnd) { return mpfr_add(r, b, a, rnd); }
int mpfr_b_minus_a(mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b, mpfr_rnd_t rnd) { return mpfr_sub(r, b, a, rnd); }
int mpfr_a_times_b(mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b, mpfr_rnd_t rnd) { return mpfr_mul(r, a, b, rnd); }
int mpfr_b_over_a(mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b, mpfr_rnd_t rnd) { return mpfr_div(r, b, a, rnd); }

class OracleSweep : public testing::TestWithParam<Sweep> {};

struct SweepTally {
    double worst = 0;
    int overflows = 0;
};

// The checks of one result; an empty text when it is right. (Failures are
// collected as text because standard output is captured during the sweep.)
std::string check_result(const Sweep& sweep, const qword* a, const qword* b, const qword* c,
                         mpfr_srcptr exact, SweepTally& tally)
{
    const std::string operands = std::string(sweep.name) + "\n a " + words(a) + "\n b " + words(b) +
                                 "\n c " + words(c);
    const long e = mpfr_zero_p(exact) ? 0 : mpfr_get_exp(exact) + QEXP_BIAS;
    if (mpfr_zero_p(exact))
        return all_zero(c) ? "" : "not canonical zero: " + operands;
    if (e > QEXP_MAX) {
        qnumber big;
        max_value(mpfr_signbit(exact) ? QSIGN_NEG : 0, big);
        ++tally.overflows;
        return std::equal(c, c + NQ, big) ? "" : "not the overflow value: " + operands;
    }
    if (e < 0 || (e == 0 && c[1] == 0))
        return c[1] == 0 ? "" : "not zero below the range: " + operands;

    const double err = oracle::ulp_error(c, exact);
    tally.worst = std::max(tally.worst, err);
    if (err > 1.0)
        return "error " + std::to_string(err) + " ulp: " + operands;
    if ((sweep.exact == mpfr_b_plus_a || sweep.exact == mpfr_b_minus_a) && e < QEXP_MAX) {
        qnumber want;
        defined_sum(a, b, sweep.exact == mpfr_b_minus_a, want);
        if (!std::equal(c, c + NQ, want))
            return "not the defined sum: " + operands + "\n want " + words(want);
    }
    return "";
}

// Random operand pairs over the whole exponent range (for sums, mostly with
// nearby exponents so the mantissas meet). In range, the result is within one
// unit of the last place of the exact value, and a sum or difference is
// exactly what addition defines. Beyond the range the result is the signed
// overflow value with one report each; below it, zero.
TEST_P(OracleSweep, WithinOneUlpAndRangeRules)
{
    const Sweep& sweep = GetParam();
    const bool additive = sweep.exact == mpfr_b_plus_a || sweep.exact == mpfr_b_minus_a;
    std::mt19937_64 rng(99);
    std::uniform_int_distribution<int> near(-400, 400);
    SweepTally tally;
    std::string failure;
    testing::internal::CaptureStdout();
    for (int trial = 0; trial < 100000 && failure.empty(); ++trial) {
        qnumber a, b, c;
        random_operand(rng, a);
        random_operand(rng, b);
        if (additive && trial % 8 != 0)
            a[1] = static_cast<qword>(std::clamp(int{b[1]} + near(rng), 1, int{QEXP_MAX}));
        oracle::Real va(336), vb(336), exact(1400);
        oracle::to_mpfr(a, va);
        oracle::to_mpfr(b, vb);
        sweep.exact(exact, va, vb, MPFR_RNDN);
        sweep.ours(a, b, c);
        failure = check_result(sweep, a, b, c, exact, tally);
    }
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_EQ(failure, "");
    std::size_t reports = 0;
    for (std::size_t at = printed.find(sweep.overflow_line); at != std::string::npos;
         at = printed.find(sweep.overflow_line, at + 1))
        ++reports;
    EXPECT_EQ(reports, static_cast<std::size_t>(tally.overflows));
    EXPECT_EQ(printed.size(), reports * std::string(sweep.overflow_line).size());
    std::printf("%s: worst error %.6f ulp over 100000 random pairs (%d overflows)\n", sweep.name, tally.worst,
                tally.overflows);
}

INSTANTIATE_TEST_SUITE_P(Arith, OracleSweep,
                         testing::Values(Sweep{"qadd", qadd, mpfr_b_plus_a, "\nqadd overflow error\n"},
                                         Sweep{"qsub", qsub, mpfr_b_minus_a, "\nqadd overflow error\n"},
                                         Sweep{"qmul", qmul, mpfr_a_times_b, "\nqmul overflow error\n"},
                                         Sweep{"qdiv", qdiv, mpfr_b_over_a, "\nqdiv overflow error\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// qmuli multiplies by a one-word factor: every such factor, against MPFR.
TEST(Qmuli, EveryOneWordFactorWithinOneUlp)
{
    std::mt19937_64 rng(5);
    double worst = 0;
    for (std::uint32_t n = 1; n <= 0xFFFF; ++n) {
        qnumber a = {}, b, c;
        const int bits = std::bit_width(n);
        a[1] = static_cast<qword>(QEXP_BIAS + bits);
        a[3] = static_cast<qword>(n << (16 - bits));
        random_operand(rng, b);
        b[1] = static_cast<qword>(QEXP_ONE + rng() % 2000 - 1000);
        qmuli(a, b, c);
        oracle::Real vb(336), exact(400);
        oracle::to_mpfr(b, vb);
        mpfr_mul_ui(exact, vb, n, MPFR_RNDN);
        const double err = oracle::ulp_error(c, exact);
        worst = std::max(worst, err);
        ASSERT_LE(err, 1.0) << n << ' ' << words(b);
    }
    std::printf("qmuli: worst error %.6f ulp over every one-word factor\n", worst);
}

// ---------------------------------------------------------------------------
// Edge cases.

// The reciprocal's error stays below what the final rounding absorbs, so
// these quotients come out exact, as do products and quotients by one.
TEST(ExactResults, QuotientsAndProductsThatAreRepresentable)
{
    std::mt19937_64 rng(10);
    for (int trial = 0; trial < 20000; ++trial) {
        qnumber x, half, c;
        random_operand(rng, x);
        x[1] = static_cast<qword>(2 + rng() % (QEXP_MAX - 2));
        qmov(x, half);
        --half[1];
        qdiv(x, x, c);
        ASSERT_TRUE(std::equal(c, c + NQ, ONE)) << "x / x\n x " << words(x) << "\n c " << words(c);
        qdiv(half, x, c);
        ASSERT_TRUE(std::equal(c, c + NQ, TWO)) << "x / (x/2)\n x " << words(x) << "\n c " << words(c);
        qdiv(ONE, x, c);
        ASSERT_TRUE(std::equal(c, c + NQ, x)) << "x / 1\n x " << words(x) << "\n c " << words(c);
        qmul(ONE, x, c);
        ASSERT_TRUE(std::equal(c, c + NQ, x)) << "1 * x\n x " << words(x) << "\n c " << words(c);
        qmul(x, ONE, c);
        ASSERT_TRUE(std::equal(c, c + NQ, x)) << "x * 1\n x " << words(x) << "\n c " << words(c);
    }
}

TEST(Qadd, HalfUnitTieRoundsAwayFromZero)
{
    qnumber tiny, c, want;
    power_of_two(-336, tiny);
    qadd(tiny, ONE, c);
    std::copy_n(ONE, NQ, want);
    want[23] = 1;  // 1 + 2^-335
    EXPECT_TRUE(std::equal(c, c + NQ, want)) << words(c);

    qnumber minus_one;
    std::copy_n(ONE, NQ, minus_one);
    qneg(minus_one);
    qneg(tiny);
    qadd(tiny, minus_one, c);
    qneg(want);
    EXPECT_TRUE(std::equal(c, c + NQ, want)) << words(c);
}

TEST(Qadd, FarSmallerOperandLeavesTheLargerUnchanged)
{
    qnumber tiny, c;
    power_of_two(-400, tiny);
    qadd(tiny, ONE, c);
    EXPECT_TRUE(std::equal(c, c + NQ, ONE)) << words(c);
    qsub(tiny, ONE, c);
    EXPECT_TRUE(std::equal(c, c + NQ, ONE)) << words(c);
    qadd(ONE, tiny, c);
    EXPECT_TRUE(std::equal(c, c + NQ, ONE)) << words(c);
}

TEST(Qadd, DifferenceOfMagnitudesIsTruncated)
{
    // 1 - 2^-337 lies between 1 - 2^-336 and 1; truncation gives the lower.
    qnumber tiny, c, want;
    power_of_two(-337, tiny);
    qsub(tiny, ONE, c);
    want[0] = 0;
    want[1] = QEXP_BIAS;
    want[2] = 0;
    std::fill(want + 3, want + NQ, qword{0xFFFF});
    EXPECT_TRUE(std::equal(c, c + NQ, want)) << words(c);
}

TEST(Qadd, SelfDifferenceIsCanonicalZeroForEitherSign)
{
    std::mt19937_64 rng(3);
    for (int trial = 0; trial < 8; ++trial) {
        qnumber x, c;
        random_operand(rng, x);
        std::fill_n(c, NQ, qword{0x1234});
        qsub(x, x, c);
        EXPECT_TRUE(all_zero(c)) << words(c);
        qnumber y;
        qmov(x, y);
        qneg(y);
        qadd(x, y, c);
        EXPECT_TRUE(all_zero(c)) << words(c);
    }
}

TEST(Qadd, EqualOperandsDoubleExactly)
{
    std::mt19937_64 rng(4);
    qnumber x, c;
    random_operand(rng, x);
    x[1] = 0x5000;
    qadd(x, x, c);
    EXPECT_EQ(c[1], 0x5001);
    EXPECT_TRUE(std::equal(c + 2, c + NQ, x + 2));
    EXPECT_EQ(c[0], x[0]);
}

TEST(Qadd, ResultMayBeAnOperand)
{
    qnumber x;
    qmov(ONE, x);
    qadd(x, x, x);
    EXPECT_TRUE(std::equal(x, x + NQ, TWO)) << words(x);
    qmul(x, x, x);
    qdiv(TWO, x, x);
    EXPECT_TRUE(std::equal(x, x + NQ, TWO)) << words(x);
    qsub(ONE, x, x);
    EXPECT_TRUE(std::equal(x, x + NQ, ONE)) << words(x);
}

std::string printed_by(Op op, const qword* a, const qword* b, qword* c)
{
    testing::internal::CaptureStdout();
    op(a, b, c);
    return testing::internal::GetCapturedStdout();
}

// Zero operands give zero without a message; a zero divisor and results
// beyond the range give the overflow value with the exact result's sign and
// one report line.
TEST(SpecialOperands, ZeroSingularityAndOverflow)
{
    std::mt19937_64 rng(6);
    qnumber x, half, big, negative_big, minus_one, c, want;
    random_operand(rng, x);
    power_of_two(-1, half);
    max_value(0, big);
    max_value(QSIGN_NEG, negative_big);
    qmov(ONE, minus_one);
    qneg(minus_one);
    const qnumber zero = {};
    const qnumber negative_zero = {QSIGN_NEG};
    const qnumber hollow = {0, QEXP_ONE};  // an exponent but no leading mantissa word
    const char* const zero_result = "";
    const struct {
        const char* what;
        Op op;
        const qword* a;
        const qword* b;
        const char* line;  // zero_result: no line, and the result is zero
        qword sign;
    } cases[] = {
        {"0 + 0", qadd, zero, zero, zero_result, 0},
        {"-0 + -0", qadd, negative_zero, negative_zero, zero_result, 0},
        {"0 * x", qmul, zero, x, zero_result, 0},
        {"x * 0", qmul, x, zero, zero_result, 0},
        {"0 / x", qdiv, x, zero, zero_result, 0},
        {"0 / 0", qdiv, zero, zero, zero_result, 0},
        {"0 * x (qmuli)", qmuli, zero, x, zero_result, 0},
        {"1 / 0", qdiv, zero, ONE, "\nqdiv singularity error\n", 0},
        {"-1 / 0", qdiv, zero, minus_one, "\nqdiv singularity error\n", QSIGN_NEG},
        {"1 / -0", qdiv, negative_zero, ONE, "\nqdiv singularity error\n", QSIGN_NEG},
        {"1 / unnormalised 0", qdiv, hollow, ONE, "\nqdiv singularity error\n", 0},
        {"max + max", qadd, big, big, "\nqadd overflow error\n", 0},
        {"-max + -max", qadd, negative_big, negative_big, "\nqadd overflow error\n", QSIGN_NEG},
        {"-max - max", qsub, big, negative_big, "\nqadd overflow error\n", QSIGN_NEG},
        {"max * 2", qmul, big, TWO, "\nqmul overflow error\n", 0},
        {"max * -max", qmul, big, negative_big, "\nqmul overflow error\n", QSIGN_NEG},
        {"2 * max (qmuli)", qmuli, TWO, big, "\nqmuli overflow error\n", 0},
        {"max / 0.5", qdiv, half, big, "\nqdiv overflow error\n", 0},
    };
    for (const auto& t : cases) {
        std::fill_n(c, NQ, qword{0x7777});
        EXPECT_EQ(printed_by(t.op, t.a, t.b, c), t.line) << t.what;
        if (t.line == zero_result)
            std::fill_n(want, NQ, qword{0});
        else
            max_value(t.sign, want);
        EXPECT_TRUE(std::equal(c, c + NQ, want)) << t.what << ' ' << words(c);
    }
}

TEST(Underflow, ResultsBelowTheRangeAreZeroSilently)
{
    qnumber smallest, half, c;
    smallest[0] = 0;
    smallest[2] = 0;
    std::fill(smallest + 3, smallest + NQ, qword{0});
    smallest[1] = 1;
    smallest[3] = 0x8000;  // 2^-16639
    power_of_two(-1, half);
    EXPECT_EQ(printed_by(qmul, smallest, half, c), "");
    EXPECT_TRUE(all_zero(c)) << words(c);
    EXPECT_EQ(printed_by(qdiv, TWO, smallest, c), "");
    EXPECT_TRUE(all_zero(c)) << words(c);
    // A difference that cancels down below the smallest number.
    qnumber next;
    qmov(smallest, next);
    next[23] = 1;
    EXPECT_EQ(printed_by(qsub, smallest, next, c), "");
    EXPECT_TRUE(all_zero(c)) << words(c);
}

TEST(Qmuli, TenTimesATenthIsOne)
{
    const qnumber ten = {0, 0x4103, 0, 0xA000};
    qnumber tenth = {0, 0x40FC, 0};
    std::fill(tenth + 3, tenth + NQ, qword{0xCCCC});
    tenth[23] = 0xCCCD;
    qnumber c;
    qmuli(ten, tenth, c);
    EXPECT_TRUE(std::equal(c, c + NQ, ONE)) << words(c);
    qmul(ten, tenth, c);
    EXPECT_TRUE(std::equal(c, c + NQ, ONE)) << words(c);
}

TEST(Qmuli, KeepsAResultExponentOfZeroWhereQmulGivesZero)
{
    // 2^-16639 (the smallest number) times 1/2 lands exactly on exponent word 0.
    qnumber smallest = {0, 1, 0, 0x8000}, half, c;
    power_of_two(-1, half);
    qmuli(half, smallest, c);
    EXPECT_EQ(c[1], 0);
    EXPECT_EQ(c[3], 0x8000);
    qmul(half, smallest, c);
    EXPECT_TRUE(all_zero(c)) << words(c);
}

}  // namespace
