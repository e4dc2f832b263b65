// qpolylog against mpmath fixtures (tests/data/polylog.txt, exact rational
// values for negative orders), the real dilogarithm against MPFR, the
// duplication and inversion identities, and the reports and bounds.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <random>
#include <string>

#include "complex/qcomplex.h"
#include "fixture.h"
#include "mpfr_oracle.h"

namespace {

// |got - exact| / |exact| in units of 2^-336.
double relative_error(const qword* got, mpc_srcptr exact)
{
    oracle::Complex g(800), d(800);
    oracle::Real a(800), b(800);
    oracle::to_mpc(got, g);
    mpc_sub(d, g, exact, MPC_RNDNN);
    mpc_abs(a, d, MPFR_RNDN);
    mpc_abs(b, exact, MPFR_RNDN);
    if (mpfr_zero_p(b))
        return mpfr_zero_p(a) ? 0 : INFINITY;
    mpfr_div(a, a, b, MPFR_RNDN);
    mpfr_mul_2si(a, a, 336, MPFR_RNDN);
    return mpfr_get_d(a, MPFR_RNDU);
}

// Error bounds per region of the fixture table, in units of 2^-336 relative
// to |Li_n(z)|; 2^103 would still print 70 digits right.
const std::map<std::string, double> bound = {
    {"closed", 16},        {"power", 1000},     {"log", 1000},
    {"inversion", 1000},   {"negative", 1 << 20},
};

TEST(Polylog, AgainstFixture)
{
    std::map<std::string, double> worst;
    for (const fixture::row& r : fixture::read("polylog.txt")) {
        ASSERT_EQ(r.size(), 6u);
        qcomplex z, w;
        asctoq(r[2].c_str(), z);
        asctoq(r[3].c_str(), z + NQ);
        const int n = std::stoi(r[1]);
        qpolylog(static_cast<std::int16_t>(n), z, w);
        oracle::Complex e(440);
        mpfr_set_str(mpc_realref(e.v), r[4].c_str(), 10, MPFR_RNDN);
        mpfr_set_str(mpc_imagref(e.v), r[5].c_str(), 10, MPFR_RNDN);
        const double err = relative_error(w, e);
        worst[r[0]] = std::max(worst[r[0]], err);
        EXPECT_LE(err, bound.at(r[0])) << r[0] << " n = " << n << ", z = " << r[2] << " + " << r[3] << "i";
    }
    for (const auto& [label, ulps] : worst)
        std::printf("[ worst    ] polylog %-12s %10.4g units of 2^-336\n", label.c_str(), ulps);
}

// Li_2(x) for real x <= 1 against mpfr_li2; the imaginary part is zero.
TEST(Polylog, DilogarithmAgainstMpfr)
{
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> pick(-60, 1);
    double worst = 0;
    for (int i = 0; i < 200; ++i) {
        const double x = i < 100 ? pick(rng) : std::ldexp(pick(rng), -(i % 40));
        qcomplex z, w;
        oracle::Real xr(64), e(440);
        mpfr_set_d(xr, x, MPFR_RNDN);
        oracle::from_mpfr(xr, z);
        qclear(z + NQ);
        qpolylog(2, z, w);
        mpfr_li2(e, xr, MPFR_RNDN);
        const double err = oracle::ulp_error(w, e);
        worst = std::max(worst, err);
        EXPECT_LE(err, 1000) << "x = " << x;
        EXPECT_EQ(w[NQ + 1], 0) << "x = " << x;
    }
    std::printf("[ worst    ] real dilogarithm on [-60, 1] %10.4g ulp\n", worst);
}

// Li_n(z) + Li_n(-z) = 2^(1-n) Li_n(z^2) on random z, several orders; the
// three values come from different regions and methods.
TEST(Polylog, DuplicationIdentity)
{
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> part(-3, 3);
    for (int n : {2, 3, 6, -1, -4, -9}) {
        for (int i = 0; i < 12; ++i) {
            qcomplex z, minus_z, z2, a, b, c;
            oracle::Real v(64);
            mpfr_set_d(v, part(rng), MPFR_RNDN);
            oracle::from_mpfr(v, z);
            mpfr_set_d(v, part(rng), MPFR_RNDN);
            oracle::from_mpfr(v, z + NQ);
            qcmov(z, minus_z);
            qcneg(minus_z);
            qcmul(z, z, z2);
            qpolylog(static_cast<std::int16_t>(n), z, a);
            qpolylog(static_cast<std::int16_t>(n), minus_z, b);
            qpolylog(static_cast<std::int16_t>(n), z2, c);
            oracle::Complex lhs(440), rhs(440), t(440);
            oracle::to_mpc(a, lhs);
            oracle::to_mpc(b, t);
            mpc_add(lhs, lhs, t, MPC_RNDNN);
            oracle::to_mpc(c, rhs);
            mpc_mul_2si(rhs, rhs, 1 - n, MPC_RNDNN);
            // Measured against the larger side, as the two sides may cancel.
            oracle::Real da(440), size(440), other(440);
            mpc_sub(t, lhs, rhs, MPC_RNDNN);
            mpc_abs(da, t, MPFR_RNDN);
            oracle::to_mpc(a, t);
            mpc_abs(size, t, MPFR_RNDN);
            oracle::to_mpc(b, t);
            mpc_abs(other, t, MPFR_RNDN);
            mpfr_max(size, size, other, MPFR_RNDN);
            mpfr_div(da, da, size, MPFR_RNDN);
            mpfr_mul_2si(da, da, 336, MPFR_RNDN);
            EXPECT_LE(mpfr_get_d(da, MPFR_RNDU), n < 0 ? 1 << 22 : 4000)
                << "n = " << n << ", z = " << oracle::to_string(z, 10) << " + " << oracle::to_string(z + NQ, 10) << "i";
        }
    }
}

// Li_2(z) + Li_2(1/z) = -pi^2/6 - ln^2(-z)/2, z off the real axis.
TEST(Polylog, DilogarithmInversion)
{
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> part(-4, 4);
    for (int i = 0; i < 30; ++i) {
        qcomplex z, u, a, b;
        oracle::Real v(64);
        mpfr_set_d(v, part(rng), MPFR_RNDN);
        oracle::from_mpfr(v, z);
        mpfr_set_d(v, part(rng), MPFR_RNDN);
        oracle::from_mpfr(v, z + NQ);
        qcdiv(z, qcone, u);
        qpolylog(2, z, a);
        qpolylog(2, u, b);
        oracle::Complex sum(440), t(440), lz(440);
        oracle::to_mpc(a, sum);
        oracle::to_mpc(b, t);
        mpc_add(sum, sum, t, MPC_RNDNN);
        oracle::to_mpc(z, lz);
        mpc_neg(lz, lz, MPC_RNDNN);
        mpc_log(lz, lz, MPC_RNDNN);
        mpc_sqr(lz, lz, MPC_RNDNN);
        mpc_div_2ui(lz, lz, 1, MPC_RNDNN);
        oracle::Real pi2(440);
        mpfr_const_pi(pi2, MPFR_RNDN);
        mpfr_sqr(pi2, pi2, MPFR_RNDN);
        mpfr_div_ui(pi2, pi2, 6, MPFR_RNDN);
        mpc_add_fr(lz, lz, pi2, MPC_RNDNN);
        mpc_neg(lz, lz, MPC_RNDNN);  // the right-hand side
        qcomplex got;
        oracle::from_mpc(sum, got);
        EXPECT_LE(relative_error(got, lz), 4000) << "z = " << oracle::to_string(z, 10) << " + "
                                                 << oracle::to_string(z + NQ, 10) << "i";
    }
}

// For a real x > 1, Im Li_n(x) = -pi (ln x)^(n-1) / (n-1)! below the cut,
// checked against itself: for large n it lies far below the last place of
// the real part, where the series left it at zero or at rounding noise.
TEST(Polylog, ImaginaryPartOnTheCut)
{
    const struct {
        int n;
        const char* x;
    } rows[] = {{2, "3"}, {20, "1.001"}, {30, "1.001"}, {40, "1.001"}, {60, "1.001"},
                {100, "2.5"}, {300, "1e300"}, {1000, "1.5"}};
    for (const auto& r : rows) {
        qcomplex z, w;
        asctoq(r.x, z);
        qclear(z + NQ);
        qpolylog(static_cast<std::int16_t>(r.n), z, w);
        oracle::Real x(800), l(800), f(800), e(800);
        oracle::to_mpfr(z, x);
        mpfr_log(l, x, MPFR_RNDN);
        mpfr_pow_ui(l, l, r.n - 1, MPFR_RNDN);
        mpfr_fac_ui(f, r.n - 1, MPFR_RNDN);
        mpfr_div(e, l, f, MPFR_RNDN);
        mpfr_const_pi(f, MPFR_RNDN);
        mpfr_mul(e, e, f, MPFR_RNDN);
        mpfr_neg(e, e, MPFR_RNDN);
        EXPECT_LE(oracle::ulp_error(w + NQ, e), 4 * r.n + 16) << "n = " << r.n << ", x = " << r.x;
    }
}

struct Bounded {
    int n;
    const char* re;
    const char* im;
    const char* report;  // what numerr prints
    const char* value;   // the real part to 30 digits, or "" for the overflow value
};

class PolylogBounded : public testing::TestWithParam<Bounded> {};

// Extreme orders and arguments answer at once, with the right value or the
// overflow report; the pole of the negative orders is reported.
TEST_P(PolylogBounded, AnswersQuickly)
{
    const Bounded& c = GetParam();
    qcomplex z, w;
    asctoq(c.re, z);
    asctoq(c.im, z + NQ);
    testing::internal::CaptureStdout();
    const auto start = std::chrono::steady_clock::now();
    qpolylog(static_cast<std::int16_t>(c.n), z, w);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.report) << c.n << " " << c.re;
    std::printf("[ time     ] polylog(%d, %s + %si): %.4f s\n", c.n, c.re, c.im, seconds);
    if (*c.value == '\0') {
        EXPECT_EQ(w[1], QEXP_MAX);
        return;
    }
    char buf[120];
    qtoasc(w, buf, 30);
    EXPECT_STREQ(buf, c.value) << c.n << " " << c.re;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PolylogBounded,
    testing::Values(Bounded{30000, "0.9", "0", "", " 9.000000000000000000000000000000E-1"},
                    Bounded{32767, "1.5", "0.5", "", " 1.500000000000000000000000000000E0"},
                    Bounded{32767, "-1e300", "1", "", "-1.000000000000000000000000000000E300"},
                    Bounded{-30000, "0.5", "0", "\nqpolylog overflow error\n", ""},
                    Bounded{-32768, "-0.9", "0.3", "\nqpolylog overflow error\n", ""},
                    Bounded{-3, "1", "0", "\nqpolylog singularity error\n", ""},
                    Bounded{0, "1", "0", "\nqpolylog singularity error\n", ""},
                    Bounded{-2, "-1", "0", "", " 0.000000000000000000000000000000E0"},
                    Bounded{-1, "-1", "0", "", "-2.500000000000000000000000000000E-1"},
                    Bounded{-9, "0", "0", "", " 0.000000000000000000000000000000E0"},
                    Bounded{-9, "-1e-4000", "0", "", "-1.000000000000000000000000000000E-4000"}));

}  // namespace
