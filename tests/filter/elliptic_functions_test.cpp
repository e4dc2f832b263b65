// The elliptic functions against independent methods in long double: the
// complete integral from the arithmetic-geometric mean, the incomplete one
// from the C++ library (Carlson's symmetric forms), and the identities that
// tie the Jacobian functions to the integral.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>

#include "elliptic_functions.h"

namespace {

constexpr double pi = std::numbers::pi;

// K(m) = pi / (2 AGM(1, sqrt(1 - m))), from the complementary parameter so
// that no precision is lost near m = 1.
long double complete_integral(long double m1)
{
    long double a = 1.0L;
    long double b = std::sqrt(m1);
    while (std::fabs(a - b) > 1e-18L * a) {
        const long double mean = (a + b) / 2;
        b = std::sqrt(a * b);
        a = mean;
    }
    return std::numbers::pi_v<long double> / (a + b);
}

// Captures what numerr prints during a call.
template <class F>
std::string printed(F call)
{
    testing::internal::CaptureStdout();
    call();
    return testing::internal::GetCapturedStdout();
}

TEST(Ellpk, MatchesTheCompleteIntegralOverTheParameterRange)
{
    for (double m1 : {1.0, 0.9, 0.5, 0.1, 1e-3, 1e-8, 2e-16, 1e-17, 1e-300}) {
        const long double expected = complete_integral(m1);
        EXPECT_NEAR(ellpk(m1), expected, 4 * DBL_EPSILON * expected) << "m1 = " << m1;
    }
    EXPECT_EQ(ellpk(1.0), pi / 2);
    EXPECT_DOUBLE_EQ(ellpk(0.5), 1.8540746773013719);
}

TEST(Ellpk, ReportsItsDomainAndSingularity)
{
    double value = 1.0;
    EXPECT_EQ(printed([&] { value = ellpk(-0.5); }), "\nellpk domain error\n");
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(printed([&] { value = ellpk(1.5); }), "\nellpk domain error\n");
    EXPECT_EQ(printed([&] { value = ellpk(0.0); }), "\nellpk singularity error\n");
    EXPECT_EQ(value, DBL_MAX);
}

struct IncompleteCase {
    double phi;
    double m;
};

class Ellik : public testing::TestWithParam<IncompleteCase> {};

// Amplitudes beyond pi/2 and negative ones go through the reduction by K
// and the sign; steep amplitudes through the addition formula.
TEST_P(Ellik, MatchesTheIncompleteIntegral)
{
    const auto [phi, m] = GetParam();
    const long double k = std::sqrt(static_cast<long double>(m));
    const long double whole = std::round(phi / pi);
    const long double expected =
        2 * whole * complete_integral(1.0L - m) + std::ellint_1(k, phi - whole * std::numbers::pi_v<long double>);
    EXPECT_NEAR(ellik(phi, m), expected, 8 * DBL_EPSILON * std::fabs(expected));
}

INSTANTIATE_TEST_SUITE_P(Amplitudes, Ellik,
                         testing::Values(IncompleteCase{0.3, 0.5}, IncompleteCase{1.2347351, 0.99998780},
                                         IncompleteCase{1.5, 0.999}, IncompleteCase{1.56, 0.9999999},
                                         IncompleteCase{-0.7, 0.3}, IncompleteCase{2.5, 0.8},
                                         IncompleteCase{-4.0, 0.6}, IncompleteCase{7.0, 0.2},
                                         IncompleteCase{1.0, 1e-12}));

TEST(Ellik, SpecialParameters)
{
    EXPECT_EQ(ellik(0.75, 0.0), 0.75);
    EXPECT_DOUBLE_EQ(ellik(pi / 2, 0.5), ellpk(0.5));
    EXPECT_DOUBLE_EQ(ellik(1.0, 1.0), std::log(std::tan((pi / 2 + 1.0) / 2)));
    double value = 0.0;
    EXPECT_EQ(printed([&] { value = ellik(2.0, 1.0); }), "\nellik singularity error\n");
    EXPECT_EQ(value, DBL_MAX);
}

class Ellpj : public testing::TestWithParam<double> {};

// sn(F(phi | m) | m) = sin phi, cn = cos phi, dn = sqrt(1 - m sin^2 phi),
// with the amplitude phi itself: the Jacobian functions invert the integral.
TEST_P(Ellpj, InvertsTheIncompleteIntegral)
{
    const double m = GetParam();
    for (double phi : {0.1, 0.7, 1.3, 2.0, -0.9}) {
        // The expansion about m = 1 holds for moderate arguments only.
        if (m > 0.9999999999 && std::fabs(phi) > 1.3)
            continue;
        const long double k = std::sqrt(static_cast<long double>(m));
        const long double u = phi > pi / 2 ? 2 * complete_integral(1.0L - m) - std::ellint_1(k, pi - phi)
                                           : std::ellint_1(k, static_cast<long double>(phi));
        double sn = 0, cn = 0, dn = 0, ph = 0;
        ASSERT_EQ(ellpj(u, m, &sn, &cn, &dn, &ph), 0);
        EXPECT_NEAR(sn, std::sin(phi), 1e-13) << "m = " << m << " phi = " << phi;
        EXPECT_NEAR(cn, std::cos(phi), 1e-13) << "m = " << m << " phi = " << phi;
        EXPECT_NEAR(dn, std::sqrt(1 - m * std::sin(phi) * std::sin(phi)), 1e-13) << "m = " << m;
        EXPECT_NEAR(ph, phi, 1e-13) << "m = " << m << " phi = " << phi;
    }
}

// The first-order expansions near 0 and 1 and the arithmetic-geometric mean
// between them.
INSTANTIATE_TEST_SUITE_P(Parameters, Ellpj, testing::Values(0.0, 1e-10, 0.3, 0.9, 0.99999, 0.99999999995));

TEST(Ellpj, LimitsAndDomain)
{
    double sn = 0, cn = 0, dn = 0, ph = 0;
    ellpj(0.8, 1.0, &sn, &cn, &dn, &ph);
    EXPECT_DOUBLE_EQ(sn, std::tanh(0.8));
    EXPECT_DOUBLE_EQ(cn, 1 / std::cosh(0.8));
    EXPECT_DOUBLE_EQ(dn, 1 / std::cosh(0.8));
    EXPECT_DOUBLE_EQ(ph, 2 * std::atan(std::exp(0.8)) - pi / 2);
    int status = 0;
    EXPECT_EQ(printed([&] { status = ellpj(0.8, 1.5, &sn, &cn, &dn, &ph); }), "\nellpj domain error\n");
    EXPECT_EQ(status, -1);
    EXPECT_EQ(sn, 0.0);
    EXPECT_EQ(cn, 0.0);
    EXPECT_EQ(dn, 0.0);
    EXPECT_EQ(ph, 0.0);
}

// The nome of k is q = exp(-pi K'(k) / K(k)); nome_modulus must give k back.
TEST(NomeModulus, InvertsTheNome)
{
    for (long double k : {1e-6L, 0.1L, 0.5L, 0.9L, 0.999L, 0.99999L}) {
        const long double kp2 = (1 - k) * (1 + k);
        const long double q = std::exp(-std::numbers::pi_v<long double> * complete_integral(k * k) /
                                       complete_integral(kp2));
        // dk/dq grows as k'^2 shrinks.
        EXPECT_NEAR(nome_modulus(static_cast<double>(q)), k, 4 * DBL_EPSILON * k / kp2) << "k = " << k;
    }
    EXPECT_NEAR(nome_modulus(std::exp(-pi)), 1 / std::sqrt(2.0), DBL_EPSILON);
    EXPECT_EQ(nome_modulus(0.0), 0.0);
}

TEST(Polyeval, HornerFromTheHighestPower)
{
    const double coef[] = {2.0, -3.0, 0.5, 4.0};
    EXPECT_EQ(polyeval(2.0, coef, 3), 2.0 * 8 - 3.0 * 4 + 0.5 * 2 + 4.0);
}

}  // namespace
