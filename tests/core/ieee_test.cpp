// etoq, qtoe, e113toq and qtoe113 against MPFR: exact conversions in, rounding
// to nearest with ties to even out, round trips, and the edge cases.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include "core/qnumber.h"
#include "mpfr_oracle.h"

namespace {

// An IEEE binary format: words of 16 bits, significand precision, exponent bits.
struct Format {
    int words;
    int precision;
    int exponent_bits;
    int bias() const { return (1 << (exponent_bits - 1)) - 1; }
    int max_field() const { return (1 << exponent_bits) - 1; }
};

constexpr Format binary64 = {4, 53, 11};
constexpr Format binary128 = {8, 113, 15};

using Words = std::array<qword, 8>;

// The exact value of a bit pattern; an all-ones exponent field is read as an
// ordinary exponent, as the conversions into qnumber do.
void exact_value(const Format& f, const Words& w, mpfr_ptr r)
{
    mpz_t bits, fraction;
    mpz_inits(bits, fraction, nullptr);
    mpz_import(bits, f.words, -1, sizeof(qword), 0, 0, w.data());
    const bool negative = mpz_tstbit(bits, 16 * f.words - 1);
    mpz_clrbit(bits, 16 * f.words - 1);
    mpz_fdiv_r_2exp(fraction, bits, f.precision - 1);
    mpz_fdiv_q_2exp(bits, bits, f.precision - 1);
    const long field = mpz_get_si(bits);
    if (field != 0)
        mpz_setbit(fraction, f.precision - 1);
    mpfr_set_z(r, fraction, MPFR_RNDN);
    mpfr_mul_2si(r, r, (field != 0 ? field : 1) - f.bias() - (f.precision - 1), MPFR_RNDN);
    if (negative)
        mpfr_neg(r, r, MPFR_RNDN);
    mpz_clears(bits, fraction, nullptr);
}

// x correctly rounded to the format (nearest, ties to even, with gradual
// underflow). Returns false when the rounded magnitude overflows.
bool rounded_words(const Format& f, mpfr_srcptr x, Words& w)
{
    w.fill(0);
    const bool negative = mpfr_signbit(x);
    bool finite = true;
    if (!mpfr_zero_p(x)) {
        oracle::Real r(f.precision);
        int inexact = mpfr_set(r, x, MPFR_RNDN);
        const mpfr_exp_t old_emin = mpfr_get_emin(), old_emax = mpfr_get_emax();
        mpfr_set_emin(3 - f.bias() - f.precision);
        mpfr_set_emax(f.bias() + 1);
        inexact = mpfr_check_range(r, inexact, MPFR_RNDN);
        mpfr_subnormalize(r, inexact, MPFR_RNDN);
        mpfr_set_emin(old_emin);
        mpfr_set_emax(old_emax);
        finite = !mpfr_inf_p(r);
        if (finite && !mpfr_zero_p(r)) {
            // r = 0.1... * 2^e; normal fields hold e - 1 + bias.
            const long field = std::max<long>(0, mpfr_get_exp(r) - 1 + f.bias());
            const long scale = (field != 0 ? field : 1) - f.bias() - (f.precision - 1);
            mpz_t bits;
            mpz_init(bits);
            mpfr_abs(r, r, MPFR_RNDN);
            mpfr_mul_2si(r, r, -scale, MPFR_RNDN);
            mpfr_get_z(bits, r, MPFR_RNDN);
            mpz_clrbit(bits, f.precision - 1);
            mpz_t field_bits;
            mpz_init_set_si(field_bits, field);
            mpz_mul_2exp(field_bits, field_bits, f.precision - 1);
            mpz_ior(bits, bits, field_bits);
            size_t count = 0;
            mpz_export(w.data(), &count, -1, sizeof(qword), 0, 0, bits);
            mpz_clears(bits, field_bits, nullptr);
        }
    }
    if (negative)
        w[f.words - 1] |= 0x8000;
    return finite;
}

void to_q(const Format& f, const Words& w, qword* q)
{
    if (f.words == 4)
        etoq(w.data(), q);
    else
        e113toq(w.data(), q);
}

Words from_q(const Format& f, const qword* q)
{
    Words w{};
    if (f.words == 4)
        qtoe(q, w.data());
    else
        qtoe113(q, w.data());
    return w;
}

// A random bit pattern; the exponent field is drawn uniformly, often 0.
Words random_pattern(const Format& f, std::mt19937_64& rng, int max_field)
{
    Words w{};
    for (int k = 0; k < f.words; ++k)
        w[k] = static_cast<qword>(rng());
    const long field = (rng() % 8 == 0) ? 0 : static_cast<long>(rng() % (max_field + 1));
    const int low_bits = f.precision - 1 - 16 * (f.words - 1);  // fraction bits in the top word
    w[f.words - 1] = static_cast<qword>((w[f.words - 1] & 0x8000) | (field << low_bits) |
                                        (w[f.words - 1] & ((1 << low_bits) - 1)));
    return w;
}

std::string hex(const Format& f, const Words& w)
{
    std::string s;
    char part[8];
    for (int k = f.words - 1; k >= 0; --k) {
        std::snprintf(part, sizeof part, "%04X ", w[k]);
        s += part;
    }
    return s;
}

class BinaryConversion : public testing::TestWithParam<Format> {};

// Every pattern, including subnormals and the all-ones field, converts exactly
// to a normalised qnumber; zeros become +0.
TEST_P(BinaryConversion, IntoQnumberIsExact)
{
    const Format f = GetParam();
    std::mt19937_64 rng(1);
    oracle::Real want(200), got(400);
    for (int n = 0; n < 20000; ++n) {
        const Words w = random_pattern(f, rng, f.max_field());
        qnumber q;
        to_q(f, w, q);
        exact_value(f, w, want);
        oracle::to_mpfr(q, got);
        ASSERT_EQ(mpfr_cmp(got, want), 0) << hex(f, w);
        if (mpfr_zero_p(want)) {
            for (int k = 0; k < NQ; ++k)
                ASSERT_EQ(q[k], 0) << "zero is all words 0: " << hex(f, w);
        } else {
            ASSERT_EQ(q[2], 0);
            ASSERT_TRUE(q[3] & 0x8000) << hex(f, w);
        }
    }
}

// Random qnumbers around the format's whole range, including subnormal
// results, overflow and results that round to zero.
TEST_P(BinaryConversion, OutOfQnumberRoundsToNearestEven)
{
    const Format f = GetParam();
    const int one = QEXP_ONE - 1 - f.bias();  // qnumber exponent word of an exponent field of -1
    // 113-bit results below 2^-16384 are zero by design: draw those only for doubles.
    const int lowest = f.words == 4 ? one - f.precision - 3 : one;
    std::mt19937_64 rng(2);
    oracle::Real x(336);
    for (int n = 0; n < 20000; ++n) {
        qnumber q;
        oracle::random_qnumber(rng, q, lowest, one + f.max_field() + 1);
        oracle::to_mpfr(q, x);
        Words want;
        testing::internal::CaptureStdout();
        const Words got = from_q(f, q);
        const std::string printed = testing::internal::GetCapturedStdout();
        if (!rounded_words(f, x, want)) {
            Words largest;
            largest.fill(0);
            for (int k = 0; k < f.words - 1; ++k)
                largest[k] = 0xFFFF;
            const int low_bits = f.precision - 1 - 16 * (f.words - 1);
            largest[f.words - 1] = static_cast<qword>((q[0] ? 0x8000 : 0) | ((f.max_field() - 1) << low_bits) |
                                                      ((1 << low_bits) - 1));
            ASSERT_EQ(got, largest) << oracle::to_string(q);
            ASSERT_EQ(printed, f.words == 4 ? "\nqtoe overflow error\n" : "");
        } else {
            ASSERT_EQ(got, want) << oracle::to_string(q) << " got " << hex(f, got) << " want " << hex(f, want);
            ASSERT_EQ(printed, "");
        }
    }
}

// Exact halfway points between neighbouring values go to the even one; the
// same points nudged by about 2^-330 of their size go to the nearer one.
TEST_P(BinaryConversion, TiesGoToEvenAndNearTiesToTheNearerValue)
{
    const Format f = GetParam();
    std::mt19937_64 rng(3);
    oracle::Real low(200), high(200), middle(400), nudge(400), x(400);
    const int max_field = f.max_field() - 1;
    for (int n = 0; n < 6000; ++n) {
        // 113-bit subnormal halfway points are below 2^-16384 except in the top binades.
        Words w = random_pattern(f, rng, max_field);
        if (f.words == 8 && (w[7] & 0x7FFF) == 0)
            w[6] |= 0x8000;
        exact_value(f, w, low);
        mpfr_abs(low, low, MPFR_RNDN);
        if (mpfr_zero_p(low))
            continue;
        // The next value of the format: one unit of the last place above, the
        // unit being fixed below the normal range.
        const long smallest_unit = 1 - f.bias() - (f.precision - 1);
        mpfr_set_ui_2exp(high, 1, std::max<long>(mpfr_get_exp(low) - f.precision, smallest_unit), MPFR_RNDN);
        mpfr_add(high, high, low, MPFR_RNDN);
        if (mpfr_get_exp(high) > f.bias() + 1)
            continue;  // the halfway point would round to overflow
        mpfr_add(middle, low, high, MPFR_RNDN);
        mpfr_div_2ui(middle, middle, 1, MPFR_RNDN);
        for (const int direction : {0, 1, -1}) {
            mpfr_set(x, middle, MPFR_RNDN);
            if (direction != 0) {
                mpfr_set_si_2exp(nudge, direction, mpfr_get_exp(middle) - 330, MPFR_RNDN);
                mpfr_add(x, x, nudge, MPFR_RNDN);
            }
            if (rng() & 1)
                mpfr_neg(x, x, MPFR_RNDN);
            qnumber q;
            oracle::from_mpfr(x, q);
            oracle::Real exact(400);
            oracle::to_mpfr(q, exact);
            ASSERT_EQ(mpfr_cmp(exact, x), 0) << "the test point must be a qnumber";
            Words want;
            ASSERT_TRUE(rounded_words(f, x, want));
            ASSERT_EQ(from_q(f, q), want) << oracle::to_string(q) << " direction " << direction;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, BinaryConversion, testing::Values(binary64, binary128),
                         [](const testing::TestParamInfo<Format>& info) {
                             return info.param.words == 4 ? std::string("Double") : std::string("Binary113");
                         });

TEST(BinaryRoundTrip, EveryFiniteNonZeroDoubleComesBack)
{
    std::mt19937_64 rng(4);
    for (int n = 0; n < 50000; ++n) {
        const Words w = random_pattern(binary64, rng, binary64.max_field() - 1);
        if ((w[3] & 0x7FFF) == 0 && (w[2] | w[1] | w[0]) == 0)
            continue;
        qnumber q;
        etoq(w.data(), q);
        ASSERT_EQ(from_q(binary64, q), w) << hex(binary64, w);
    }
}

// Normal values and the subnormals of the two largest binades come back; the
// conversion out of qnumber flushes smaller magnitudes to zero.
TEST(BinaryRoundTrip, Binary113NormalsAndTopSubnormalsComeBack)
{
    std::mt19937_64 rng(5);
    for (int n = 0; n < 50000; ++n) {
        Words w = random_pattern(binary128, rng, binary128.max_field() - 1);
        if ((w[7] & 0x7FFF) == 0)
            w[6] |= static_cast<qword>(n & 1 ? 0x8000 : 0x4000);
        qnumber q;
        e113toq(w.data(), q);
        ASSERT_EQ(from_q(binary128, q), w) << hex(binary128, w);
    }
}

Words double_words(double d)
{
    const auto four = std::bit_cast<std::array<qword, 4>>(d);
    Words w{};
    std::copy(four.begin(), four.end(), w.begin());
    return w;
}

// A qnumber of value mantissa * 2^power, exactly.
void dyadic(long mantissa, long power, qword* q)
{
    oracle::Real r(400);
    mpfr_set_si(r, mantissa, MPFR_RNDN);
    mpfr_mul_2si(r, r, power, MPFR_RNDN);
    oracle::from_mpfr(r, q);
}

struct EdgeCase {
    const char* name;
    long mantissa, power;  // the qnumber mantissa * 2^power
    double want;
    bool overflow;
};

TEST(Qtoe, EdgeCases)
{
    const double smallest = std::bit_cast<double>(std::uint64_t{1});
    const double largest = std::bit_cast<double>(std::uint64_t{0x7FEFFFFFFFFFFFFF});
    const EdgeCase cases[] = {
        {"1", 1, 0, 1.0, false},
        {"2^-1075 ties to 0", 1, -1075, 0.0, false},
        {"3 * 2^-1076 rounds up", 3, -1076, smallest, false},
        {"1 + 2^-53 ties to 1", (1L << 53) + 1, -53, 1.0, false},
        {"1 + 3 * 2^-53 ties up to even", (1L << 53) + 3, -53, 1.0 + 0x1p-51, false},
        {"2^1024 overflows", 1, 1024, largest, true},
        {"largest double", (1L << 53) - 1, 1024 - 53, largest, false},
        {"just below 2^1024 rounds up and overflows", (1L << 54) - 1, 1024 - 54, largest, true},
        {"subnormal rounding up to the smallest normal", (1L << 53) - 1, -1022 - 53, 0x1p-1022, false},
        {"-2^-1074", -1, -1074, -smallest, false},
    };
    for (const EdgeCase& c : cases) {
        qnumber q;
        dyadic(c.mantissa, c.power, q);
        testing::internal::CaptureStdout();
        const Words got = from_q(binary64, q);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.overflow ? "\nqtoe overflow error\n" : "") << c.name;
        EXPECT_EQ(got, double_words(c.want)) << c.name;
    }
}

// Bits far below the half bit still make the rest non-zero, also when the
// alignment of a subnormal pushes them out of the working register.
TEST(Qtoe, SubnormalJustAboveHalfwayRoundsUp)
{
    oracle::Real r(400), tiny(20);
    mpfr_set_ui_2exp(r, 1, -1075, MPFR_RNDN);
    mpfr_set_ui_2exp(tiny, 1, -1075 - 330, MPFR_RNDN);
    mpfr_add(r, r, tiny, MPFR_RNDN);
    qnumber q;
    oracle::from_mpfr(r, q);
    EXPECT_EQ(from_q(binary64, q), double_words(std::bit_cast<double>(std::uint64_t{1})));
}

TEST(Qtoe, SignedZeros)
{
    qnumber negative_zero = {QSIGN_NEG};
    EXPECT_EQ(from_q(binary64, negative_zero), double_words(-0.0));
    qnumber tiny_negative;
    dyadic(-1, -1200, tiny_negative);
    EXPECT_EQ(from_q(binary64, tiny_negative), double_words(-0.0));
    const Words minus_zero = double_words(-0.0);
    qnumber q;
    etoq(minus_zero.data(), q);
    for (int k = 0; k < NQ; ++k)
        EXPECT_EQ(q[k], 0) << "etoq(-0.0) is +0, word " << k;
}

TEST(Qtoe113, SaturatesSilentlyAndFlushesBelowTwoToTheMinus16384)
{
    Words largest;
    largest.fill(0xFFFF);
    largest[7] = 0x7FFE;
    qnumber q;
    dyadic(1, 16384, q);
    testing::internal::CaptureStdout();
    EXPECT_EQ(from_q(binary128, q), largest);
    qsetmax(q);
    EXPECT_EQ(from_q(binary128, q), largest);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    const struct {
        long power;
        Words want;
    } small[] = {
        {-16383, {0, 0, 0, 0, 0, 0, 0x8000, 0}},  // field 0, leading fraction bit
        {-16384, {0, 0, 0, 0, 0, 0, 0x4000, 0}},
        {-16385, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : small) {
        dyadic(1, c.power, q);
        EXPECT_EQ(from_q(binary128, q), c.want) << "2^" << c.power;
    }
}

// The result may overwrite the argument in every conversion.
TEST(BinaryConversionStorage, ResultMayShareTheArgument)
{
    const Words third = double_words(1.0 / 3);
    qnumber q = {};
    std::copy(third.begin(), third.begin() + 4, q);
    qnumber separate;
    etoq(third.data(), separate);
    etoq(q, q);
    EXPECT_TRUE(std::equal(q, q + NQ, separate));
    qtoe(q, q);
    EXPECT_TRUE(std::equal(q, q + 4, third.begin()));
}

}  // namespace
