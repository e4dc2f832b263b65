// asctoq and qtoasc: the literal grammar and its reports, and accuracy against
// MPFR on random literals and random numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "core/qnumber.h"
#include "mpfr_oracle.h"

namespace {

const char* const no_report = "";
const char* const conversion_error = "asctoq conversion error\n";
const char* const asctoq_overflow = "\nasctoq overflow error\n";
const char* const asctoq_underflow = "\nasctoq underflow error\n";
const char* const qmul_overflow = "\nqmul overflow error\n";

struct Parsed {
    qnumber q;
    std::string printed;
};

Parsed parse(const std::string& text)
{
    Parsed p;
    std::fill(p.q, p.q + NQ, qword{0x5555});  // every word must be written
    testing::internal::CaptureStdout();
    asctoq(text.c_str(), p.q);
    p.printed = testing::internal::GetCapturedStdout();
    return p;
}

std::string printed(const qword* q, int ndigits)
{
    char buf[109];
    qtoasc(q, buf, ndigits);
    return buf;
}

bool same_words(const qword* a, const qword* b) { return std::equal(a, a + NQ, b); }

// ulp error of q against the exact value of a decimal literal in MPFR's syntax.
double ulps_from(const qword* q, const std::string& literal)
{
    oracle::Real exact(1600);
    mpfr_set_str(exact, literal.c_str(), 10, MPFR_RNDN);
    return oracle::ulp_error(q, exact);
}

void overflow_value(bool negative, qword* q)
{
    std::fill(q, q + NQ, qword{0});
    q[0] = negative ? QSIGN_NEG : 0;
    qsetmax(q);
}

struct LiteralCase {
    std::string text;
    const char* value;  // in MPFR's syntax; "overflow" or "-overflow" for the overflow value
    double max_ulps;    // 0: the words must be the nearest qnumber
    const char* report;
};

std::string digits_120()
{
    std::string s;
    for (int k = 0; k < 120; ++k)
        s += static_cast<char>('1' + k % 9);
    return s;
}

// The grammar, the digit limit and every report, each with its value.
TEST(Asctoq, LiteralCases)
{
    const std::string long_literal = digits_120();
    const std::string long_value = long_literal.substr(0, 99) + "e21";  // the digits beyond the 99th only scale
    const LiteralCase cases[] = {
        {"0.000", "0", 0, no_report},
        {"000", "0", 0, no_report},
        {"-0", "0", 0, no_report},
        {"0e5", "0", 0, asctoq_underflow},
        {"1.5e3", "1500", 0, no_report},
        {"1500", "1500", 0, no_report},
        {" 15 e2", "1500", 0, no_report},
        {"+7.25", "7.25", 0, no_report},
        {".5", "0.5", 0, no_report},
        {"5.", "5", 0, no_report},
        {"5-", "-5", 0, no_report},
        {"1e5x", "1e5", 0, no_report},
        {"1p2", "100", 0, no_report},
        {"2\n", "2", 0, no_report},
        {"3\r\n", "3", 0, no_report},
        {"0.1", "0.1", 0, no_report},
        {"--1", "0", 0, conversion_error},
        {"1..2", "0", 0, conversion_error},
        {"1.2.3", "0", 0, conversion_error},
        {"1a", "0", 0, conversion_error},
        {"0xg", "0", 0, conversion_error},
        {"0x1p4", "16", 0, no_report},
        {"0x.8p1", "1", 0, no_report},
        {"0xFFp0", "255", 0, no_report},
        {"0x1e", "30", 0, no_report},
        {"0X1.8P-1", "0.75", 0, no_report},
        {"0x-1.8p-1", "-0.75", 0, no_report},
        {"-0x1", "0", 0, conversion_error},  // the prefix opens the literal
        {"0x1p-16700", "0", 0, asctoq_underflow},
        {"0x1p16700", "overflow", 0, asctoq_overflow},
        {long_literal, long_value.c_str(), 4, no_report},
        {"1e3276", "1e3276", 4, no_report},
        {"1e5009", "1e5009", 4, no_report},
        {"1e5010", "overflow", 0, qmul_overflow},
        {"1e8192", "overflow", 0, asctoq_overflow},
        {"-1e8192", "-overflow", 0, asctoq_overflow},
        {"1e32760", "overflow", 0, asctoq_overflow},
        {"1e-32760", "0", 0, asctoq_underflow},
        {"1e-8192", "0", 0, asctoq_underflow},
        {"1e-5009", "0", 0, no_report},
        {"1e-5010", "0", 0, qmul_overflow},
        // 10^5011 is beyond the range, but 146 / 10^5011 lies in it: the value
        // is right, so nothing is reported.
        {"1.46e-5009", "1.46e-5009", 4, no_report},
        {"123456789e-5015", "123456789e-5015", 4, no_report},
        {"-9.4452210324612452552639439288950874214432461E-4969",
         "-9.4452210324612452552639439288950874214432461E-4969", 4, no_report},
        // Below the range by way of a power beyond it: 0, with the report.
        {"100e-5011", "0", 0, qmul_overflow},
    };
    for (const LiteralCase& c : cases) {
        const Parsed p = parse(c.text);
        EXPECT_EQ(p.printed, c.report) << c.text;
        const std::string value = c.value;
        qnumber want;
        if (value == "overflow" || value == "-overflow") {
            overflow_value(value[0] == '-', want);
            EXPECT_TRUE(same_words(p.q, want)) << c.text;
        } else if (c.max_ulps == 0) {
            oracle::Real exact(400);
            mpfr_set_str(exact, c.value, 10, MPFR_RNDN);
            oracle::from_mpfr(exact, want);
            if (mpfr_zero_p(exact))
                want[0] = 0;  // zeros are all words 0
            EXPECT_TRUE(same_words(p.q, want)) << c.text << " gave " << oracle::to_string(p.q);
        } else {
            EXPECT_LE(ulps_from(p.q, c.value), c.max_ulps) << c.text << " gave " << oracle::to_string(p.q);
        }
    }
}

// Hexadecimal digits beyond what the accumulator holds are dropped: before the
// point each raises the exponent, after it they are ignored.
TEST(Asctoq, LongHexadecimalLiteralsKeepTheirLeading336Bits)
{
    const std::string ones(100, 'F');
    const Parsed before_point = parse("0x" + ones);
    const Parsed after_point = parse("0x." + ones);
    for (int k = 3; k < NQ; ++k) {
        EXPECT_EQ(before_point.q[k], 0xFFFF);
        EXPECT_EQ(after_point.q[k], 0xFFFF);
    }
    EXPECT_EQ(before_point.q[1], QEXP_BIAS + 400);
    EXPECT_EQ(after_point.q[1], QEXP_BIAS);
}

std::string random_digits(std::mt19937_64& rng, int count)
{
    std::string s;
    for (int k = 0; k < count; ++k)
        s += static_cast<char>('0' + (k == 0 ? 1 + rng() % 9 : rng() % 10));
    return s;
}

// Random literals of 1 to 99 digits with a point anywhere, over the whole
// exponent range: within a few units of the last place of the exact value.
// The error comes from the rounded table powers and the products that build
// 10^|n| from them, and from the final multiplication or division.
TEST(Asctoq, RandomDecimalLiteralsAgainstMpfr)
{
    std::mt19937_64 rng(99);
    double worst = 0;
    std::string worst_text;
    for (int n = 0; n < 20000; ++n) {
        const int count = 1 + static_cast<int>(rng() % 99);
        std::string digits = random_digits(rng, count);
        const int point = static_cast<int>(rng() % (count + 1));
        const long magnitude = static_cast<long>(rng() % 10015) - 5007;  // decimal exponent of the value
        const long exponent = magnitude - point;
        std::string text = rng() & 1 ? "-" : "";
        text += digits.substr(0, point) + "." + digits.substr(point) + "e" + std::to_string(exponent);
        const Parsed p = parse(text);
        // Every value lies in range, also where 10^|n| does not (|n| >= 5010).
        ASSERT_EQ(p.printed, no_report) << text;
        const double ulps = ulps_from(p.q, text);
        if (ulps > worst) {
            worst = ulps;
            worst_text = text;
        }
    }
    std::printf("asctoq: worst error %.3f ulp over 20000 random literals (%s)\n", worst, worst_text.c_str());
    EXPECT_LE(worst, 6.0) << worst_text;  // 4.27 is the worst seen over 300,000 literals
}

// The digits times 10^n, step by step as decimal input defines it: the exact
// integer of the digits (from MPFR), times or divided by the power built with
// qmul from the table entries 10^1, 10^2, ..., 10^4096 in that order. When the
// power overflows (|n| >= 5010), a quotient divides by the power built before
// the factor 10^4096 and then by 10^4096, so that it stays in range, and only
// a quotient that still falls below the range reports the power's overflow.
// The order of the products decides the last bits of the power, so a literal
// scaled in any other order comes out different here.
TEST(Asctoq, ScalingAgreesWithTheStepByStepDefinition)
{
    std::mt19937_64 rng(101);
    oracle::Real integer(400);
    for (int trial = 0; trial < 3000; ++trial) {
        const int count = 1 + static_cast<int>(rng() % 99);
        const std::string digits = random_digits(rng, count);
        const int n = static_cast<int>(rng() % 16383) - 8191;
        const std::string text = digits + "e" + std::to_string(n);

        mpfr_set_str(integer, digits.c_str(), 10, MPFR_RNDN);  // exact: at most 329 bits
        qnumber want, power, before_last;
        oracle::from_mpfr(integer, want);
        qmov(qone, power);
        testing::internal::CaptureStdout();
        const int magnitude = n < 0 ? -n : n;
        for (int bit = 0; bit <= 12; ++bit) {
            qmov(power, before_last);
            if (magnitude & (1 << bit))
                qmul(qpow10_table[12 - bit], power, power);
        }
        std::string reports;
        if (n >= 0) {
            qmul(power, want, want);
            reports = testing::internal::GetCapturedStdout();
        } else if (power[1] < QEXP_MAX) {
            qdiv(power, want, want);
            reports = testing::internal::GetCapturedStdout();
        } else {
            qdiv(before_last, want, want);
            qdiv(qpow10_table[0], want, want);
            // The power's overflow is reported only for a quotient it takes below the range.
            testing::internal::GetCapturedStdout();
            reports = want[1] == 0 ? qmul_overflow : no_report;
        }

        const Parsed p = parse(text);
        ASSERT_TRUE(same_words(p.q, want)) << text << " gave " << oracle::to_string(p.q);
        ASSERT_EQ(p.printed, reports) << text;
    }
}

// Digits from the 100th on do not change the accumulated digits: a literal
// converts exactly as its first 99 digits with the dropped digits before the
// point turned into an exponent.
TEST(Asctoq, DigitsBeyondThe99thOnlyScale)
{
    std::mt19937_64 rng(100);
    for (int n = 0; n < 2000; ++n) {
        const int count = 100 + static_cast<int>(rng() % 60);
        const std::string digits = random_digits(rng, count);
        const int point = static_cast<int>(rng() % (count + 1));
        const int exponent = static_cast<int>(rng() % 400) - 200;
        const std::string text = digits.substr(0, point) + "." + digits.substr(point) + "e" + std::to_string(exponent);
        const int kept_before_point = std::min(point, 99);
        const int dropped_before_point = point - kept_before_point;
        const std::string kept = digits.substr(0, kept_before_point) + "." + digits.substr(kept_before_point, 99 - kept_before_point) +
                                 "e" + std::to_string(exponent + dropped_before_point);
        ASSERT_TRUE(same_words(parse(text).q, parse(kept).q)) << text;
    }
}

// A hexadecimal literal is its value cut toward zero to 336 bits.
TEST(Asctoq, RandomHexadecimalLiteralsAreTruncatedExactly)
{
    std::mt19937_64 rng(16);
    const char* const hex_digits = "0123456789abcdefABCDEF";
    oracle::Real want(336);
    for (int n = 0; n < 20000; ++n) {
        const int count = 1 + static_cast<int>(rng() % 110);
        std::string digits;
        for (int k = 0; k < count; ++k)
            digits += hex_digits[k == 0 ? 1 + rng() % 21 : rng() % 22];
        const int point = static_cast<int>(rng() % (count + 1));
        const long exponent = static_cast<long>(rng() % 32000) - 16000 - 4 * (count - point);
        const std::string body = digits.substr(0, point) + "." + digits.substr(point) + "p" + std::to_string(exponent);
        const Parsed p = parse("0x" + body);
        ASSERT_EQ(p.printed, no_report) << body;
        mpfr_strtofr(want, ("0x" + body).c_str(), nullptr, 16, MPFR_RNDZ);
        qnumber expected;
        oracle::from_mpfr(want, expected);
        ASSERT_TRUE(same_words(p.q, expected)) << body << " gave " << oracle::to_string(p.q);
    }
}

struct PrintCase {
    const char* value;  // a literal
    int ndigits;
    const char* text;
};

TEST(Qtoasc, PrintCases)
{
    const PrintCase cases[] = {
        {"-2.5", 0, "-2.E0"},
        {"3.5", 0, " 4.E0"},
        {"1.125", 2, " 1.12E0"},
        {"1.375", 2, " 1.38E0"},
        {"9.9996", 3, " 1.000E1"},
        {"1", 4, " 1.0000E0"},
        {"10", 1, " 1.0E1"},
        {"0.1", 1, " 1.0E-1"},
        {"0", 3, " 0.000E0"},
        {"-1234.5678", 3, "-1.235E3"},
        {"9.5", 0, " 1.E1"},
        {"1e-300", 2, " 1.00E-300"},
        {"5e4000", 2, " 5.00E4000"},
        {"1.5", -3, " 2.E0"},
    };
    for (const PrintCase& c : cases)
        EXPECT_EQ(printed(parse(c.value).q, c.ndigits), c.text) << c.value;

    qnumber third, three;
    qmov(qone, third);
    std::int32_t three_int = 3;
    ltoq(&three_int, three);
    qdiv(three, third, third);
    EXPECT_EQ(printed(third, 5), " 3.33333E-1");
    EXPECT_EQ(printed(third, 150), " 3." + std::string(99, '3') + "E-1");

    qnumber negative_zero = {QSIGN_NEG};
    EXPECT_EQ(printed(negative_zero, 2), "-0.00E0");

    qnumber largest;
    overflow_value(false, largest);
    EXPECT_EQ(printed(largest, 5), " 2.75523E5009");
    qnumber smallest = {0, 1, 0, 0x8000};
    EXPECT_EQ(printed(smallest, 3), " 1.452E-5009");
}

// MPFR's correctly rounded 71 significant digits in qtoasc's layout.
std::string mpfr_text(mpfr_srcptr x, mpfr_rnd_t rounding)
{
    mpfr_exp_t e10;
    char* digits = mpfr_get_str(nullptr, &e10, 10, 71, x, rounding);
    std::string s = digits;
    mpfr_free_str(digits);
    const bool negative = s[0] == '-';
    if (negative)
        s.erase(0, 1);
    std::string text = negative ? "-" : " ";
    text += s.substr(0, 1) + "." + s.substr(1) + "E" + std::to_string(e10 - 1);
    return text;
}

// True if the exact value lies within 10^-20 of a unit of the 71st digit from
// halfway between two 71-digit values.
bool near_tie(mpfr_srcptr x)
{
    mpfr_exp_t e10;
    char* digits = mpfr_get_str(nullptr, &e10, 10, 91, x, MPFR_RNDZ);
    std::string s = digits;
    mpfr_free_str(digits);
    if (s[0] == '-')
        s.erase(0, 1);
    const std::string beyond = s.substr(71, 20);
    return beyond == std::string("5").append(19, '0') || beyond == std::string("4").append(19, '9');
}

struct DigitComparison {
    int differ = 0;
    int near_ties = 0;
};

// Prints x with 70 digits and checks it against MPFR: it must be MPFR's
// correctly rounded string, or, only when x is within 10^-20 of a digit unit
// from a halfway point, the string on the other side of that point.
void compare_with_mpfr(const qword* x, DigitComparison& tally)
{
    oracle::Real exact(336);
    oracle::to_mpfr(x, exact);
    const std::string ours = printed(x, 70);
    const bool tie = near_tie(exact);
    tally.near_ties += tie;
    if (ours == mpfr_text(exact, MPFR_RNDN))
        return;
    ++tally.differ;
    ASSERT_TRUE(tie) << oracle::to_string(x, 80) << ": " << ours << " vs " << mpfr_text(exact, MPFR_RNDN);
    ASSERT_TRUE(ours == mpfr_text(exact, MPFR_RNDD) || ours == mpfr_text(exact, MPFR_RNDU)) << ours;
}

// Random numbers over the whole range: the 71 printed digits are MPFR's.
// The scaling into [1, 10) and the digit extraction carry an error of a few
// units of 2^-336 (about 10^-100 relative), so only an exact value within
// about 10^-29 of a digit unit from a halfway point could print differently.
TEST(Qtoasc, SeventyDigitsAgainstMpfrOnRandomNumbers)
{
    std::mt19937_64 rng(70);
    DigitComparison tally;
    for (int n = 0; n < 20000; ++n) {
        qnumber x;
        oracle::random_qnumber(rng, x);
        compare_with_mpfr(x, tally);
    }
    std::printf("qtoasc: %d of 20000 random numbers differ from MPFR at 70 digits (%d near ties)\n", tally.differ,
                tally.near_ties);
    EXPECT_EQ(tally.differ, 0);
}

// Exact halfway points print as MPFR rounds them: to the even digit. Between
// 1 and 10 no scaling happens and the digits are exact. Integers of 72 digits
// ending in 5 are scaled by a division by 10^71, whose rounding moves the
// value off the halfway point, to one side or the other; the halfway point is
// recognised exactly before that scaling.
TEST(Qtoasc, HalfwayPointsAgainstMpfr)
{
    std::mt19937_64 rng(71);
    DigitComparison unscaled, scaled;
    oracle::Real value(400), fraction(400);
    for (int n = 0; n < 2000; ++n) {
        // k + m / 2^71 with m odd has exactly 71 digits after the point, the last a 5.
        mpz_t m;
        mpz_init(m);
        for (int k = 0; k < 5; ++k) {
            mpz_mul_2exp(m, m, 16);
            mpz_add_ui(m, m, rng() & 0xFFFF);
        }
        mpz_fdiv_r_2exp(m, m, 71);
        mpz_setbit(m, 0);
        mpfr_set_z_2exp(fraction, m, -71, MPFR_RNDN);
        mpfr_add_ui(value, fraction, 1 + rng() % 9, MPFR_RNDN);
        mpz_clear(m);
        qnumber x;
        oracle::from_mpfr(value, x);
        compare_with_mpfr(x, unscaled);

        const std::string integer = random_digits(rng, 71) + "5";
        mpfr_set_str(value, integer.c_str(), 10, MPFR_RNDN);
        oracle::from_mpfr(value, x);
        compare_with_mpfr(x, scaled);
    }
    EXPECT_EQ(unscaled.differ, 0);
    EXPECT_EQ(unscaled.near_ties, 2000);
    EXPECT_EQ(scaled.differ, 0);
    EXPECT_EQ(scaled.near_ties, 2000);
}

// A word pattern with an exponent but no mantissa bits (no stored number has
// it, but the words can be set by hand) prints without reading beyond its
// words: under AddressSanitizer the search for a halfway point would fail here.
TEST(Qtoasc, ExponentWithoutMantissaBits)
{
    const qnumber hollow = {0, QEXP_ONE};
    const std::string text = printed(hollow, 5);
    EXPECT_EQ(text.substr(0, 9), " 0.00000E") << text;
}

// MPFR's correctly rounded string of x with ndigits digits after the first.
std::string mpfr_text(mpfr_srcptr x, int ndigits)
{
    mpfr_exp_t e10;
    char* digits = mpfr_get_str(nullptr, &e10, 10, ndigits + 1, x, MPFR_RNDN);
    std::string s = digits;
    mpfr_free_str(digits);
    const bool negative = s[0] == '-';
    if (negative)
        s.erase(0, 1);
    return (negative ? "-" : " ") + s.substr(0, 1) + "." + s.substr(1) + "E" + std::to_string(e10 - 1);
}

// Halfway points M * 10^s of every length (M of 2 to 101 digits ending in 5,
// printed with one digit fewer) over the powers of ten that keep them exact
// in 336 bits, with runs of 9s that carry into a new leading digit, and
// neighbours one unit of 2^-336 away, which are no halfway points.
TEST(Qtoasc, HalfwayPointsOfEveryLengthRoundToEven)
{
    std::mt19937_64 rng(72);
    oracle::Real value(336), exact(2000);
    int ties = 0;
    for (int n = 0; n < 6000; ++n) {
        const int length = 2 + static_cast<int>(rng() % 100);
        std::string m = rng() % 4 == 0 ? std::string(length - 1, '9') : random_digits(rng, length - 1);
        m += '5';
        const int s = static_cast<int>(rng() % 291) - 145;
        const std::string text = (rng() & 1 ? "-" : "") + m + "e" + std::to_string(s);
        mpfr_set_str(exact, text.c_str(), 10, MPFR_RNDN);
        if (mpfr_set(value, exact, MPFR_RNDN) != 0)
            continue;  // not a 336-bit number
        ++ties;
        qnumber x;
        oracle::from_mpfr(value, x);
        ASSERT_EQ(printed(x, length - 2), mpfr_text(value, length - 2)) << text;
        for (const int step : {-1, 1}) {
            qnumber near;
            qmov(x, near);
            near[NQ - 1] = static_cast<qword>(near[NQ - 1] + step);
            oracle::to_mpfr(near, value);
            ASSERT_EQ(printed(near, length - 2), mpfr_text(value, length - 2)) << text << " " << step;
        }
    }
    std::printf("qtoasc: %d exact halfway points of 2 to 101 digits\n", ties);
    EXPECT_GT(ties, 1000);
    // Small cases by hand: 0 digits, and a carry into a new leading digit.
    const std::pair<const char*, const char*> hand[] = {
        {"2.5", " 2.E0"}, {"3.5", " 4.E0"}, {"25", " 2.E1"}, {"-35", "-4.E1"}, {"0.125", " 1.2E-1"},
        {"9.5", " 1.E1"}, {"99.5", " 1.0E2"}, {"999.5", " 1.00E3"}, {"998.5", " 9.98E2"}, {"0.0625", " 6.2E-2"}};
    for (const auto& [in, out] : hand) {
        const Parsed p = parse(in);
        EXPECT_EQ(printed(p.q, static_cast<int>(std::string(out).find('E')) - 3), out) << in;
    }
}

// qtoasc step by step as defined: scaling by the table powers, then every
// digit by qmuli and qintfrac, then rounding of the last digit. The routine
// under test takes the digits from an exact integer image of the fraction
// instead; the two must agree character for character.
std::string reference_qtoasc(const qword* x, int ndigits)
{
    qnumber b;
    qmov(x, b);
    const bool negative = b[0] != 0;
    b[0] = 0;
    int e10 = 0;
    if (qcmp(qone, b) != 0 && b[1] == 0) {
        qclear(b);
    } else if (qcmp(qone, b) != 0) {
        if (qcmp(b, qten) >= 0) {
            qnumber y, t;
            qmov(b, y);
            qmov(qone, t);
            for (int k = 12; k >= 0; --k) {
                const qword* entry = qpow10_table[12 - k];
                if (qcmp(entry, y) <= 0) {
                    qdiv(entry, y, y);
                    qmul(entry, t, t);
                    e10 += 1 << k;
                }
            }
            qdiv(t, b, b);
        }
        if (qcmp(b, qone) < 0) {
            for (int k = 12; k >= 0 && qcmp(b, qtenth) < 0; --k) {
                if (qcmp(qpow10_neg_table[12 - k], b) >= 0) {
                    qmul(qpow10_table[12 - k], b, b);
                    e10 -= 1 << k;
                }
            }
            qmuli(qten, b, b);
            e10 -= 1;
        }
    }
    std::int32_t d;
    qintfrac(b, &d, b);
    if (d >= 10) {
        qdiv(qten, b, b);
        ++e10;
        d = 1;
    }
    std::string text = negative ? "-" : " ";
    text += static_cast<char>('0' + d);
    text += '.';
    ndigits = std::clamp(ndigits, 0, 99);
    for (int k = 0; k < ndigits; ++k) {
        qmuli(qten, b, b);
        qintfrac(b, &d, b);
        text += static_cast<char>('0' + d);
    }
    qmuli(qten, b, b);
    qintfrac(b, &d, b);
    const std::size_t last = ndigits == 0 ? 1 : text.size() - 1;
    if (d >= 6 || (d == 5 && (b[1] != 0 || (text[last] - '0') % 2 == 1))) {
        std::size_t p = last;
        for (;; --p) {
            if (text[p] == '.')
                continue;
            if (text[p] != '9') {
                ++text[p];
                break;
            }
            if (p == 1) {
                text[p] = '1';
                ++e10;
                break;
            }
            text[p] = '0';
        }
    }
    return text + "E" + std::to_string(e10);
}

// Random numbers over the whole range, the numbers next to every power of ten
// (where the scaling can land a hair below 1 or on 10), and numbers just above
// small integers (fractions with long runs of zeros), at several digit counts.
TEST(Qtoasc, AgreesWithTheStepByStepDefinition)
{
    std::mt19937_64 rng(73);
    const int digit_counts[] = {0, 1, 5, 20, 70, 99};
    auto check = [&](const qword* x) {
        for (const int ndigits : digit_counts)
            ASSERT_EQ(printed(x, ndigits), reference_qtoasc(x, ndigits)) << oracle::to_string(x, 110);
    };
    qnumber x;
    for (int n = 0; n < 3000; ++n) {
        oracle::random_qnumber(rng, x);
        check(x);
    }
    oracle::Real power(400);
    for (int e10 = -5008; e10 <= 5008; e10 += 1 + static_cast<int>(rng() % 5)) {
        mpfr_set_ui(power, 10, MPFR_RNDN);
        mpfr_pow_si(power, power, e10, MPFR_RNDN);
        oracle::from_mpfr(power, x);
        for (int step = -2; step <= 2; ++step) {
            qnumber near = {};
            qmov(x, near);
            near[NQ - 1] = static_cast<qword>(near[NQ - 1] + step);
            check(near);
        }
    }
    for (int n = 0; n < 500; ++n) {
        oracle::Real value(400);
        mpfr_set_ui_2exp(value, 1 + rng() % 1000, -static_cast<long>(20 + rng() % 300), MPFR_RNDN);
        mpfr_add_ui(value, value, 1 + rng() % 9, MPFR_RNDN);
        oracle::from_mpfr(value, x);
        check(x);
    }
}

// A literal of up to 99 significant digits, read and printed again with as
// many digits, comes back unchanged: the conversion error (a few units of
// 2^-336) is far below half a unit of the 99th digit.
TEST(DecimalRoundTrip, LiteralsOfUpTo99DigitsComeBack)
{
    std::mt19937_64 rng(72);
    for (int n = 0; n < 5000; ++n) {
        const int count = 1 + static_cast<int>(rng() % 99);
        const std::string digits = random_digits(rng, count);
        const int e10 = static_cast<int>(rng() % 10015) - 5007;
        const std::string text = std::string(rng() & 1 ? "-" : " ") + digits.substr(0, 1) + "." + digits.substr(1) +
                                 "E" + std::to_string(e10);
        ASSERT_EQ(printed(parse(text).q, count - 1), text);
    }
}

}  // namespace
