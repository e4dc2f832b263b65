// qlgamr and qgammar against MPFR at 400 bits, region by region, their poles,
// and the Stirling table they share with the complex log gamma.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "func/bernoulli.h"
#include "func/qfunc.h"
#include "func/stirling.h"
#include "func_sweep.h"

namespace {

void exact_lgamma(mpfr_ptr r, mpfr_srcptr x)
{
    int sign = 0;
    mpfr_lgamma(r, &sign, x, MPFR_RNDN);
}

void exact_gamma(mpfr_ptr r, mpfr_srcptr x) { mpfr_gamma(r, x, MPFR_RNDN); }

// Magnitudes 2^lo .. 2^hi, negative.
sweep::Draw negative_magnitudes(int lo, int hi)
{
    const sweep::Draw draw = sweep::magnitudes(lo, hi, true);
    return [draw](std::mt19937_64& rng, qword* q) {
        draw(rng, q);
        q[0] = QSIGN_NEG;
    };
}

TEST(LogGammaReal, AgainstMpfr)
{
    sweep::check_regions(qlgamr, exact_lgamma,
                         {
                             {"qlgamr (0, 0.5)", sweep::uniform(1e-9, 0.5), 64},
                             {"qlgamr (2.5, 64)", sweep::uniform(2.5, 64), 128},
                             {"qlgamr [64, 2^20)", sweep::magnitudes(6, 20, true), 8},
                             {"qlgamr 2^20 .. 2^16600", sweep::magnitudes(20, 16600, true), 8},
                             {"qlgamr tiny 2^-16638 .. 2^-30", sweep::magnitudes(-16638, -30, true), 8},
                             {"qlgamr (-64, 0)", sweep::uniform(-64, 0), 64},
                             {"qlgamr -2^20 .. -64", negative_magnitudes(6, 20), 8},
                         },
                         400);
}

// Near the zeros at 1 and 2 ln Gamma is ill-conditioned; only the absolute
// error means anything there.
TEST(LogGammaReal, AbsoluteErrorNearZeros)
{
    sweep::check_regions(qlgamr, exact_lgamma,
                         {
                             {"qlgamr [0.9, 2.5] absolute", sweep::uniform(0.9, 2.5), 64,
                              sweep::Measure::absolute_per_argument},
                         },
                         400);
}

TEST(GammaReal, AgainstMpfr)
{
    sweep::check_regions(qgammar, exact_gamma,
                         {
                             {"qgammar (0, 63.9)", sweep::uniform(1e-9, 63.9), 64},
                             {"qgammar tiny, either sign", sweep::magnitudes(-16000, -2), 64},
                             {"qgammar [64, 1779)", sweep::uniform(64, 1779), 64},
                             {"qgammar (-64, 0)", sweep::uniform(-64, 0), 64},
                             {"qgammar (-1770, -64)", sweep::uniform(-1770, -64), 64},
                         },
                         400);
}

}  // namespace

namespace {

std::string printed_by(const std::function<void()>& f)
{
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

bool is_positive_overflow(const qword* y)
{
    qnumber m;
    qclear(m);
    qsetmax(m);
    return qcmp(y, m) == 0 && y[0] == 0;
}

// Zero, negative integers and every negative number beyond 2^336 are poles:
// the positive overflow value, silently.
TEST(GammaReal, PolesGiveThePositiveOverflowValueSilently)
{
    for (const char* text : {"0", "-0", "-1", "-2", "-100", "-1755", "-1e40", "-1e4000"}) {
        qnumber x, l, g;
        asctoq(text, x);
        if (text[1] == '0' && text[2] == 0)
            x[0] = QSIGN_NEG;
        EXPECT_EQ(printed_by([&] {
                      qlgamr(x, l);
                      qgammar(x, g);
                  }),
                  "")
            << text;
        EXPECT_TRUE(is_positive_overflow(l)) << text;
        EXPECT_TRUE(is_positive_overflow(g)) << text;
    }
}

// Signs of Gamma between the negative poles, overflow and underflow at the ends.
TEST(GammaReal, SignsAndRangeEnds)
{
    const struct {
        double x;
        int sign;  // of Gamma(x); 0 for an underflow to zero
    } cases[] = {{-0.5, -1}, {-1.5, 1}, {-2.5, -1}, {-63.5, 1}, {-64.5, -1}, {-1850.5, 0}};
    for (const auto& c : cases) {
        qnumber x, g;
        sweep::from_double(c.x, x);
        EXPECT_EQ(printed_by([&] { qgammar(x, g); }), "") << c.x;
        if (c.sign == 0)
            EXPECT_EQ(g[1], 0) << c.x;
        else
            EXPECT_EQ(g[0], c.sign < 0 ? QSIGN_NEG : 0) << c.x;
    }
    qnumber x, g;
    sweep::from_double(1800, x);
    EXPECT_EQ(printed_by([&] { qgammar(x, g); }), "\nqexp overflow error\n");
    EXPECT_TRUE(is_positive_overflow(g));
}

}  // namespace

namespace {

// After the first use the table holds B_2k / (2k (2k - 1)) correctly rounded,
// for 2k = 110 down to 2, checked against the fractions divided by MPFR.
TEST(StirlingTable, BuiltOnFirstUseFromTheBernoulliFractions)
{
    qnumber x, y;
    sweep::from_double(10.5, x);
    qlgamr(x, y);
    ASSERT_TRUE(stirling_ready);
    for (int i = 0; i < BERNOULLI_COUNT; ++i) {
        const int k = BERNOULLI_COUNT - i;
        oracle::Real numerator(400), denominator(400), exact(400);
        mpfr_set_str(numerator, bernoulli_fractions[k - 1].numerator, 10, MPFR_RNDN);
        mpfr_set_str(denominator, bernoulli_fractions[k - 1].denominator, 10, MPFR_RNDN);
        mpfr_mul_ui(denominator, denominator, static_cast<unsigned long>(2 * k * (2 * k - 1)), MPFR_RNDN);
        mpfr_div(exact, numerator, denominator, MPFR_RNDN);
        EXPECT_LE(oracle::ulp_error(stirling_table[i], exact), 0.5) << "B_" << 2 * k;
    }
}

}  // namespace
