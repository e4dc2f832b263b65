// zetac (zeta(s) - 1) against MPFR's zeta at 400 bits and more, per region,
// and its special values, reports and bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "func/qfunc.h"
#include "func_sweep.h"

namespace {

using sweep::uniform;

// zeta(s) - 1 to 400 bits: zeta is worked out with enough extra bits that the
// subtraction of 1 loses none of them (zeta(s) - 1 is about 2^-s for large s).
void exact_zetac(mpfr_ptr r, mpfr_srcptr s)
{
    const double sd = mpfr_get_d(s, MPFR_RNDN);
    oracle::Real z(static_cast<mpfr_prec_t>(440 + std::max(0.0, sd * 1.6)));
    mpfr_zeta(z, s, MPFR_RNDN);
    mpfr_sub_ui(z, z, 1, MPFR_RNDN);
    mpfr_set(r, z, MPFR_RNDN);
}

// 1 + u with |u| in [2^-300, 2^-4], either sign: the pole's neighbourhood.
sweep::Draw near_one()
{
    return [](std::mt19937_64& rng, qword* q) {
        qnumber u;
        oracle::random_qnumber(rng, u, QEXP_BIAS - 299, QEXP_BIAS - 4);
        qadd(qone, u, q);
    };
}

TEST(Zetac, AgainstMpfr)
{
    testing::internal::CaptureStdout();
    sweep::check_regions(zetac, exact_zetac,
                         {
                             // Near 0 the direct sum (about 63) cancels against the tail -64.
                             {"zetac [0, 3]", uniform(0, 3), 1500},
                             {"zetac near the pole, 1 +- [2^-300, 2^-4]", near_one(), 32},
                             {"zetac [3, 60]", uniform(3, 60), 128},
                             {"zetac [60, 1000] (condition about s ln 2)", uniform(60, 1000), 1000},
                             {"zetac [-1/2, 0] (the direct sum is up to 343)", uniform(-0.5, 0), 6000},
                             {"zetac [-60, -1/2]", uniform(-60, -0.5), 6000},
                             {"zetac [-2300, -60] (condition about |s ln s|)", uniform(-2300, -60), 150000},
                         },
                         60);
    const std::string out = testing::internal::GetCapturedStdout();
    std::printf("%s", out.c_str());
    // The corrections always reach the full-precision target: no diagnostic line.
    EXPECT_EQ(out.find(" bits, "), std::string::npos);
}

struct Special {
    const char* s;
    const char* expected;  // zeta(s) - 1, or "" for the overflow value
    double bound_ulps;
    const char* report;  // what numerr must print, or "" for silence
};

class ZetacSpecial : public testing::TestWithParam<Special> {};

TEST_P(ZetacSpecial, ValueAndReport)
{
    const Special& c = GetParam();
    qnumber s, y;
    asctoq(c.s, s);
    testing::internal::CaptureStdout();
    zetac(s, y);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, c.report) << c.s;
    if (*c.expected == '\0') {
        EXPECT_EQ(y[1], QEXP_MAX) << c.s;
        return;
    }
    oracle::Real e(400);
    mpfr_set_str(e, c.expected, 10, MPFR_RNDN);
    EXPECT_LE(oracle::ulp_error(y, e), c.bound_ulps) << c.s << " gives " << oracle::to_string(y, 60);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZetacSpecial,
    testing::Values(
        // Exact values: zeta(0) = -1/2, the trivial zeros, zeta(-1) = -1/12.
        Special{"0", "-1.5", 0, ""}, Special{"-2", "-1", 0, ""}, Special{"-1000", "-1", 0, ""},
        Special{"-1", "-1.083333333333333333333333333333333333333333333333333333333333333333333333333333333333333333333333333333333",
                1, ""},
        // zeta(-109) = -B_110/110 from the exact fraction.
        Special{"-109", "-45789872682265797653899474468345595284038522059002921946841501202298464524311808479925322.70029344831716373218349503", 1, ""},
        // Huge arguments: 2^-s below the range; even integers beyond 2^336.
        Special{"1e4000", "0", 0, ""}, Special{"-1e4000", "-1", 0, ""}, Special{"40000", "0", 0, ""},
        // A value beyond the range reports the exponential's overflow.
        Special{"-3000.5", "", 0, "\nqexp overflow error\n"},
        // The pole: the division by s - 1 = 0.
        Special{"1", "", 0, "\nqdiv singularity error\n"}));

// zeta_integer gives zeta(j) itself, from its table and beyond it, and a
// second call of zetac at an integer (from the table) gives the same digits.
TEST(ZetaInteger, AgainstMpfr)
{
    for (std::int32_t j : {-1500, -1023, -151, -7, -4, 0, 2, 3, 17, 500, 1023, 1024, 5000}) {
        qnumber s, a, b, c;
        ltoq(&j, s);
        zeta_integer(j, b);
        oracle::Real x(64), e(440 + (j > 0 ? 2 * j : 0));
        mpfr_set_si(x, j, MPFR_RNDN);
        mpfr_zeta(e, x, MPFR_RNDN);
        EXPECT_LE(oracle::ulp_error(b, e), j < -150 ? 8192 : 16) << j;
        zetac(s, a);
        zetac(s, c);
        EXPECT_EQ(qcmp(a, c), 0) << j;
    }
}

}  // namespace
