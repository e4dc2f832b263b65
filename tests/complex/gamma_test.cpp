// qlgam and qcgamma against the mpmath tables of tests/data/gamma_complex.txt
// (made by tools/gen_gamma_fixtures.py), region by region; their poles, the
// symmetry under conjugation, and arguments at the ends of the range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "complex/qcomplex.h"
#include "complex_sweep.h"
#include "fixture.h"
#include "mpfr_oracle.h"

namespace {

using csweep::im;
using csweep::re;

// The decimal text read at 336 bits, rounded to nearest as the table means it.
void read_argument(const std::string& text, qword* q)
{
    oracle::Real r(336);
    mpfr_set_str(r, text.c_str(), 10, MPFR_RNDN);
    oracle::from_mpfr(r, q);
}

// The method region that qlgam takes for z, by the rules of its block comment.
std::string region_of(const qword* z)
{
    const bool negative = re(z)[0] != 0 && re(z)[1] != 0;
    if (im(z)[1] == 0)
        return "real axis";
    if (negative)
        return im(z)[1] >= QEXP_ONE ? "reflection, |Im z| >= 1" : "reflection, |Im z| < 1";
    if (re(z)[1] >= QEXP_ONE + 6 || im(z)[1] >= QEXP_ONE + 7)
        return "Stirling series at z";
    return "recurrence to Re z >= 64";
}

// |got - exact| in units of 2^-336 scale.
double error_in(const qword* got, mpfr_srcptr exact, mpfr_srcptr scale)
{
    oracle::Real g(800), d(800);
    oracle::to_mpfr(got, g);
    mpfr_sub(d, g, exact, MPFR_RNDN);
    mpfr_abs(d, d, MPFR_RNDN);
    mpfr_div(d, d, scale, MPFR_RNDN);
    mpfr_mul_2si(d, d, 336, MPFR_RNDN);
    return mpfr_get_d(d, MPFR_RNDU);
}

// Do got and exact print the same 70 significant digits?
bool same_70_digits(const qword* got, mpfr_srcptr exact)
{
    oracle::Real g(336);
    oracle::to_mpfr(got, g);
    return oracle::to_string(g, 69) == oracle::to_string(exact, 69);
}

// The part's 70th digit is fixed by the argument when the part's uncertainty
// (scale 2^-336) stays below 10^-76 of it.
bool digits_determined(mpfr_srcptr part, mpfr_srcptr scale)
{
    if (mpfr_zero_p(part))
        return false;
    oracle::Real q(64);
    mpfr_div(q, scale, part, MPFR_RNDN);
    mpfr_abs(q, q, MPFR_RNDN);
    mpfr_mul_2si(q, q, -336, MPFR_RNDN);
    return mpfr_cmp_d(q, 1e-76) < 0;
}

struct Worst {
    double lgamma = 0, gamma = 0;
    int rows = 0;
    std::string lgamma_at, gamma_at;
};

// Worst errors allowed per region. The largest are relative errors of
// results near the minimum of |Gamma| (ln Gamma(1.46) = -0.12, where
// |z psi(z)| vanishes), formed as a difference of terms near 2.
const std::map<std::string, double> bounds = {
    {"real axis", 200},
    {"Stirling series at z", 8},
    {"recurrence to Re z >= 64", 300},
    {"reflection, |Im z| < 1", 64},
    {"reflection, |Im z| >= 1", 16},
};

TEST(ComplexGamma, AgainstMpmathTables)
{
    std::map<std::string, Worst> worst;
    int digit_faults = 0;
    for (const fixture::row& row : fixture::read("gamma_complex.txt")) {
        ASSERT_EQ(row.size(), 7u);
        qcomplex z, w, g;
        read_argument(row[0], re(z));
        read_argument(row[1], im(z));
        const std::string text = "z = " + row[0] + " + i " + row[1];
        testing::internal::CaptureStdout();
        qlgam(z, w);
        const bool has_gamma = row[4] != "none";
        if (has_gamma)
            qcgamma(z, g);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << text;

        oracle::Real c(64), scale(400), part(400), modulus(400);
        mpfr_set_str(c, row[6].c_str(), 10, MPFR_RNDN);
        Worst& region = worst[region_of(z)];
        ++region.rows;
        for (int k = 0; k < 2; ++k) {
            mpfr_set_str(part, row[2 + k].c_str(), 10, MPFR_RNDN);
            mpfr_abs(scale, part, MPFR_RNDN);
            mpfr_max(scale, scale, c, MPFR_RNDN);
            const double e = error_in(k == 0 ? re(w) : im(w), part, scale);
            if (e > region.lgamma) {
                region.lgamma = e;
                region.lgamma_at = text;
            }
            if (digits_determined(part, scale) && !same_70_digits(k == 0 ? re(w) : im(w), part)) {
                ++digit_faults;
                ADD_FAILURE() << text << ": lgamma part " << k << " wrong in the first 70 digits";
            }
        }
        if (!has_gamma)
            continue;
        oracle::Real gr(400), gi(400);
        mpfr_set_str(gr, row[4].c_str(), 10, MPFR_RNDN);
        mpfr_set_str(gi, row[5].c_str(), 10, MPFR_RNDN);
        mpfr_hypot(modulus, gr, gi, MPFR_RNDN);
        mpfr_set_d(scale, 1, MPFR_RNDN);
        mpfr_max(scale, scale, c, MPFR_RNDN);
        mpfr_mul(scale, scale, modulus, MPFR_RNDN);
        for (int k = 0; k < 2; ++k) {
            const double e = error_in(k == 0 ? re(g) : im(g), k == 0 ? gr.v : gi.v, scale);
            if (e > region.gamma) {
                region.gamma = e;
                region.gamma_at = text;
            }
            if (digits_determined(k == 0 ? gr.v : gi.v, scale) && !same_70_digits(k == 0 ? re(g) : im(g), k == 0 ? gr.v : gi.v)) {
                ++digit_faults;
                ADD_FAILURE() << text << ": gamma part " << k << " wrong in the first 70 digits";
            }
        }
    }
    for (const auto& [name, w] : worst) {
        std::printf("[ worst    ] %-28s lgamma %8.3g  gamma %8.3g  units of 2^-336 max(|part|, |z psi(z)|)  (%d rows)\n",
                    name.c_str(), w.lgamma, w.gamma, w.rows);
        const double bound = bounds.at(name);
        EXPECT_LE(w.lgamma, bound) << name << " at " << w.lgamma_at;
        EXPECT_LE(w.gamma, bound) << name << " at " << w.gamma_at;
    }
    EXPECT_EQ(digit_faults, 0);
}

bool is_positive_overflow(const qword* x)
{
    qnumber m;
    qclear(m);
    qsetmax(m);
    return csweep::same(x, m);
}

// At a pole ln Gamma reports the singularity (as the logarithm of a zero
// product above -64) and gives the positive overflow value + 0i, which gamma
// then reports as the overflow of its exponential. Re z = -100 with a
// non-zero imaginary part is no pole.
TEST(ComplexGamma, Poles)
{
    const struct {
        double x;
        const char* lgamma_report;
    } cases[] = {
        {0, "\nqlog singularity error\n"},
        {-5, "\nqlog singularity error\n"},
        {-63, "\nqlog singularity error\n"},
        {-64, "\nqlgam singularity error\n"},
        {-100, "\nqlgam singularity error\n"},
        {-1e300, "\nqlgam singularity error\n"},
    };
    for (const auto& c : cases) {
        qcomplex z, w;
        csweep::set(z, c.x, 0);
        EXPECT_EQ(csweep::printed([&] { qlgam(z, w); }), c.lgamma_report) << c.x;
        EXPECT_TRUE(is_positive_overflow(re(w))) << c.x;
        EXPECT_EQ(im(w)[1], 0) << c.x;
        EXPECT_EQ(csweep::printed([&] { qcgamma(z, w); }), std::string(c.lgamma_report) + "\nqexp overflow error\n")
            << c.x;
        EXPECT_TRUE(is_positive_overflow(re(w))) << c.x;
        EXPECT_EQ(im(w)[1], 0) << c.x;
    }
    qcomplex z, w;
    csweep::set(z, -100, 1);
    EXPECT_EQ(csweep::printed([&] { qlgam(z, w); }), "");
    EXPECT_LT(re(w)[1], QEXP_ONE + 10);  // about -365 - 311i
}

// ln Gamma(conj z) = conj ln Gamma(z) bit for bit, and a zero imaginary part
// keeps the sign it gives: -0 on the positive axis below the conjugate, +pi n
// on the negative axis taken from below.
TEST(ComplexGamma, ConjugateSymmetry)
{
    std::mt19937_64 rng(99);
    std::uniform_real_distribution<double> part(-80, 80);
    for (int i = 0; i < 60; ++i) {
        qcomplex z, zc, w, wc;
        csweep::set(z, part(rng), part(rng) / (i % 3 == 0 ? 1e6 : 1));
        qcmov(z, zc);
        qneg(im(zc));
        qlgam(z, w);
        qlgam(zc, wc);
        qneg(im(wc));
        EXPECT_TRUE(csweep::same(re(w), re(wc)) && csweep::same(im(w), im(wc))) << csweep::describe(z);
    }
    qcomplex z, w;
    csweep::set(z, 2.5, 0);
    qneg(im(z));
    qlgam(z, w);
    EXPECT_EQ(im(w)[1], 0);
    EXPECT_EQ(im(w)[0], QSIGN_NEG);
}

// Far ends of the range answer at once: the recurrence is never entered for
// them, and no loop depends on the size of the argument.
TEST(ComplexGamma, EndsOfTheRange)
{
    const char* cases[][2] = {{"0", "1e4000"}, {"-1e4000", "0.5"}, {"1e-4000", "-1e-4000"}, {"-1e5000", "1e5000"},
                              {"1e5000", "0"}, {"0", "1e-5000"}};
    for (const auto& c : cases) {
        qcomplex z, w;
        asctoq(c[0], re(z));
        asctoq(c[1], im(z));
        const std::string out = csweep::printed([&] {
            qlgam(z, w);
            qcgamma(z, w);
        });
        EXPECT_EQ(out.find("singularity"), std::string::npos) << c[0] << " " << c[1] << out;
    }
}

}  // namespace
