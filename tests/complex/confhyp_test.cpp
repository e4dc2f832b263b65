// Kummer's function M(a; b; x): against mpmath tables at 130 digits
// (tests/data/confhyp.txt, made by tools/gen_erf_fixtures.py), the special
// cases of the series, two identities, and the loss-of-precision report.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "complex/qcomplex.h"
#include "func/qfunc.h"
#include "fixture_measure.h"

namespace {

void set(qword* z, const char* x, const char* y = "0")
{
    asctoq(x, z);
    asctoq(y, z + NQ);
}

// What comes without a report is right to the last few places of 2^-336
// (times the condition number of e^x where |x| is large); where the series
// cancels more, the value comes with the partial-loss report and may hold
// fewer digits, but still most of them.
TEST(Confhyp, AgainstMpmathByRegion)
{
    special::Regions regions, reported;
    for (const fixture::row& row : fixture::read("confhyp.txt")) {
        qcomplex a, b, x, w;
        special::read_argument(row, 1, a);
        special::read_argument(row, 3, b);
        special::read_argument(row, 5, x);
        testing::internal::CaptureStdout();
        qconfhyp(a, b, x, w);
        const std::string report = testing::internal::GetCapturedStdout();
        oracle::Complex exact(450);
        special::read_value(row, 7, exact);
        const std::string at = row[1] + " " + row[2] + ", " + row[3] + " " + row[4] + ", " + row[5] + " " + row[6];
        if (report.empty()) {
            special::record(regions, row[0], w, exact, at);
        } else {
            EXPECT_EQ(report, "\nqconfhyp partial loss of precision error\n") << at;
            special::record(reported, row[0], w, exact, at);
        }
    }
    special::print("confhyp", regions);
    special::print("confhyp, reported", reported);
    const std::pair<const char*, double> bounds[] = {
        {"small_real", 512},       {"small_complex", 0x1p12},   {"negative_b", 0x1p12},
        {"positive_large_x", 64},  {"negative_large_x", 0x1p14}, {"mid_complex_x", 0x1p12},
        {"large_params", 0x1p12},  {"large_x", 0x1p24},         {"ending_expansion", 0x1p20},
        {"polynomial", 0x1p12},
    };
    for (const auto& [region, bound] : bounds) {
        ASSERT_TRUE(regions.count(region)) << region;
        EXPECT_LE(regions[region].norm, bound) << region << " at " << regions[region].at;
    }
    for (const auto& [region, worst] : reported)
        EXPECT_LE(worst.norm, 0x1p40) << region << " at " << worst.at;
}

std::string printed(const qword* w)
{
    char re[120], im[120];
    qtoasc(w, re, 70);
    qtoasc(w + NQ, im, 70);
    return std::string(re) + im;
}

// The special cases of the series, with what they print and report.
TEST(Confhyp, SpecialCases)
{
    struct Case {
        const char* a;
        const char* b;
        const char* x;
        const char* expected;  // both parts, 70 digits
    };
    const Case cases[] = {
        // a = 0: the series ends before its first term
        {"0", "3.5", "7", " 1.0000000000000000000000000000000000000000000000000000000000000000000000E0"
                          " 0.0000000000000000000000000000000000000000000000000000000000000000000000E0"},
        // x = 0: the first term, also where the expansion would be exact (and take ln 0)
        {"1", "2", "0", " 1.0000000000000000000000000000000000000000000000000000000000000000000000E0"
                        " 0.0000000000000000000000000000000000000000000000000000000000000000000000E0"},
        // a = -2: 1 + (-2) x / b + (-2)(-1) x^2 / (b (b + 1) 2) = 1 - 10/3 + 25/12 at b = 3, x = 5
        {"-2", "3", "5", "-2.5000000000000000000000000000000000000000000000000000000000000000000000E-1"
                         " 0.0000000000000000000000000000000000000000000000000000000000000000000000E0"},
        // the same polynomial for x = -6, where the series is still taken as it stands: 1 + 4 + 3
        {"-2", "3", "-6", " 8.0000000000000000000000000000000000000000000000000000000000000000000000E0"
                          " 0.0000000000000000000000000000000000000000000000000000000000000000000000E0"},
        // b = -1: one term, 1 + 0.5 * 5 / (-1) = -1.5, then the overflow values with its signs
        {"0.5", "-1", "5", "-2.7552299095770043878042297237819677374315336293094360472858401246561324E5009"
                           " 2.7552299095770043878042297237819677374315336293094360472858401246561324E5009"},
        // a = b = -2: the numerator reaches zero first, so the polynomial 1 + x + x^2/2
        {"-2", "-2", "2", " 5.0000000000000000000000000000000000000000000000000000000000000000000000E0"
                          " 0.0000000000000000000000000000000000000000000000000000000000000000000000E0"},
        // b - a = -1 on the left: e^x times the polynomial M(-1; 2; -x) = 1 + x/2, -e^-4 at x = -4
        {"3", "2", "-4", "-1.8315638888734180293718021273241242211912067553475594769599927439250432E-2"
                         " 0.0000000000000000000000000000000000000000000000000000000000000000000000E0"},
    };
    for (const Case& c : cases) {
        qcomplex a, b, x, w;
        set(a, c.a);
        set(b, c.b);
        set(x, c.x);
        testing::internal::CaptureStdout();
        qconfhyp(a, b, x, w);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.a << " " << c.b << " " << c.x;
        EXPECT_EQ(printed(w), c.expected) << c.a << " " << c.b << " " << c.x;
    }
}

// M(a; a; x) = e^x, and (2/sqrt pi) z M(1/2; 3/2; -z^2) = erf z, against MPC's
// exponential and our own erf.
TEST(Confhyp, Identities)
{
    const char* points[][2] = {{"0.75", "-2.5"}, {"-3.5", "1"}, {"2", "1.25"}, {"-0.001", "0.002"}};
    // M(a; a; x) = e^x, also for a parameter so large that the expansion
    // takes over and ln Gamma(a) dwarfs x.
    const char* parameters[][2] = {{"1.25", "-0.5"}, {"1e4000", "0"}};
    for (const auto& p : points) {
        qcomplex a, x, w, e;
        set(x, p[0], p[1]);
        oracle::Complex z(400), exact(400);
        oracle::to_mpc(x, z);
        mpc_exp(exact, z, MPC_RNDNN);
        for (const auto& q : parameters) {
            set(a, q[0], q[1]);
            qconfhyp(a, a, x, w);
            EXPECT_LE(special::norm_ulps(w, exact), 256) << q[0] << " " << p[0] << " " << p[1];
        }

        qcomplex half, three_halves, v;
        set(half, "0.5");
        set(three_halves, "1.5");
        qcmul(x, x, v);
        qcneg(v);
        qconfhyp(half, three_halves, v, w);
        qcmul(x, w, w);
        qmul(qtwo_sqrtpi, w, w);
        qmul(qtwo_sqrtpi, w + NQ, w + NQ);
        qcerf(x, e);
        oracle::Complex ours(400);
        oracle::to_mpc(e, ours);
        EXPECT_LE(special::norm_ulps(w, ours), 0x1p20) << p[0] << " " << p[1];
    }
}

// Where the series cancels, the value comes with one report: a partial
// loss of precision with the value reached, or, where no digit survives, the
// total loss with zero; terms beyond the range are summed scaled, so that
// they report nothing on the way, and a value beyond it reports its
// overflow once. The expected values are mpmath's at 110 digits.
TEST(Confhyp, LossAndOverflowReported)
{
    const char* partial = "\nqconfhyp partial loss of precision error\n";
    const char* total = "\nqconfhyp total loss of precision error\n";
    const struct {
        const char *a_re, *a_im, *b, *x_re, *x_im;
        const char* report;
        const char *re, *im;  // the exact value, or "0" for zero and "" for the overflow value
        double ulps;          // the bound of the error, in units of 2^-336 of |M|
    } cases[] = {
        // terms up to e^100 for a sum near 1/100
        {"0.5", "0", "1.5", "0", "100", partial,
         "0.06011251848134443481311911611406102655902173340569311212174048721527086519780750840892334187035477626",
         "0.05836708999296233421575724092855749812634352727740758221624441081709162269420218691801654975002196803",
         0x1p200},
        // wrong from about the 75th digit, silently, when 96 cancelled bits passed
        {"-1.42882", "0", "57.3978", "-0.276609", "63.0861", partial,
         "0.66731093549816169869008983302257788801887418253563501763702987057729807709407234840096377293528919",
         "-1.6351082105491935843659210669213769151600064542936031315866603785227017635997604320968642597611295",
         0x1p96},
        {"-9999.5", "0", "1.5", "10000", "0", total, "0", "0", 0},
        {"-10000", "0.5", "1.5", "10000", "0", total, "0", "0", 0},
        {"-1000", "0.5", "1.5", "1000", "0", total, "0", "0", 0},
        {"-300.5", "0", "2.5", "300", "0", total, "0", "0", 0},
        {"-10000", "0", "1.5", "-10000", "0", "\nqconfhyp overflow error\n", "", "0", 0},
        // e^-9000 M(5001.75; 1.5; 9000): terms up to 2^27000 and more
        {"-5000.25", "0", "1.5", "-9000", "0", "",
         "6.899988995989937094541381367759683930927854641233751855537966162443111341354975323962418629909006718e4279",
         "0", 256},
    };
    for (const auto& c : cases) {
        qcomplex a, b, x, w;
        set(a, c.a_re, c.a_im);
        set(b, c.b);
        set(x, c.x_re, c.x_im);
        testing::internal::CaptureStdout();
        qconfhyp(a, b, x, w);
        const std::string where = std::string(c.a_re) + " " + c.a_im + ", " + c.b + ", " + c.x_re + " " + c.x_im;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.report) << where;
        if (*c.re == '\0') {
            EXPECT_EQ(w[1], QEXP_MAX) << where;
            continue;
        }
        oracle::Complex exact(450);
        mpfr_set_str(mpc_realref(exact.v), c.re, 10, MPFR_RNDN);
        mpfr_set_str(mpc_imagref(exact.v), c.im, 10, MPFR_RNDN);
        EXPECT_LE(special::norm_ulps(w, exact), c.ulps) << where;
    }
}

// Far out the expansion answers at once: M(1; 2; x) = (e^x - 1) / x is the
// overflow value with the exponential's report at x = 1e10, and 1e-10 at
// x = -1e10 without one.
TEST(Confhyp, LargeArguments)
{
    qcomplex a, b, x, w;
    set(a, "1");
    set(b, "2");
    set(x, "1e10");
    testing::internal::CaptureStdout();
    qconfhyp(a, b, x, w);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nqexp overflow error\n");
    EXPECT_EQ(w[1], QEXP_MAX);
    EXPECT_EQ(w[0], 0);
    // With b far larger than x the two parts of the expansion lie beyond the
    // range and cancel; the series gives M(2; 10^5; 300) = 1.00602...
    qcomplex c, d, y;
    set(c, "2");
    set(d, "1e5");
    set(y, "300");
    testing::internal::CaptureStdout();
    qconfhyp(c, d, y, w);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed(w), " 1.0060271081332014505794979659519249724771569594270235628568489085914943E0"
                          " 0.0000000000000000000000000000000000000000000000000000000000000000000000E0");
    set(x, "-1e10");
    testing::internal::CaptureStdout();
    qconfhyp(a, b, x, w);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(printed(w), " 1.0000000000000000000000000000000000000000000000000000000000000000000000E-10"
                          " 0.0000000000000000000000000000000000000000000000000000000000000000000000E0");
}

}  // namespace
