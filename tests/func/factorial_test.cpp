// qfac against MPFR's exact factorials, its truncation in full precision and
// its reports.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "func/qfunc.h"
#include "func_sweep.h"

namespace {

std::string printed_by(const std::function<void()>& f)
{
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

// Every n from 0 to 1778 (the largest factorial in range): exact through 83!, then within a few tens of units
// of the last place and right in all 70 printed digits.
TEST(Factorial, EveryArgumentAgainstMpfr)
{
    double worst = 0;
    int worst_n = 0;
    for (std::int32_t n = 0; n <= 1778; ++n) {
        qnumber x, y;
        ltoq(&n, x);
        qfac(x, y);
        oracle::Real exact(400);
        mpfr_fac_ui(exact, static_cast<unsigned long>(n), MPFR_RNDN);
        const double e = oracle::ulp_error(y, exact);
        if (n <= 83) {
            EXPECT_EQ(e, 0) << n;
        }
        EXPECT_TRUE(sweep::same_70_digits(y, exact)) << n;
        if (e > worst) {
            worst = e;
            worst_n = n;
        }
    }
    std::printf("[ worst    ] qfac 0..1778 %.4g ulp at %d\n", worst, worst_n);
    EXPECT_LE(worst, 64);
}

// The integer part is taken from the full value: no rounding up through a double.
TEST(Factorial, TruncatesInFullPrecision)
{
    const struct {
        const char* x;
        double expected;
    } cases[] = {{"0", 1}, {"1", 1}, {"1.9", 1}, {"5.7", 120}, {"4.99999999999999999999", 24},
                 {"20", 2432902008176640000.0}, {"17.999999999999999999999999999", 355687428096000.0},
                 {"2.00000000000000000000000000001", 2}};
    for (const auto& c : cases) {
        qnumber x, y, e;
        asctoq(c.x, x);
        EXPECT_EQ(printed_by([&] { qfac(x, y); }), "") << c.x;
        sweep::from_double(c.expected, e);
        EXPECT_EQ(qcmp(y, e), 0) << c.x << " gives " << oracle::to_string(y);
    }
}

TEST(Factorial, Reports)
{
    const struct {
        const char* x;
        const char* report;
        bool negative;
    } cases[] = {{"-1", "\nqfac domain error\n", true},
                 {"-0.5", "\nqfac domain error\n", true},
                 {"1779", "\nqfac overflow error\n", false},
                 {"1e40", "\nqfac overflow error\n", false},
                 {"1e4000", "\nqfac overflow error\n", false}};
    for (const auto& c : cases) {
        qnumber x, y, m;
        asctoq(c.x, x);
        EXPECT_EQ(printed_by([&] { qfac(x, y); }), c.report) << c.x;
        qclear(m);
        qsetmax(m);
        if (c.negative)
            qneg(m);
        EXPECT_EQ(qcmp(y, m), 0) << c.x;
        EXPECT_EQ(y[0], m[0]) << c.x;
    }
    // A negative zero is zero: 0! = 1 without a report.
    qnumber x, y;
    qclear(x);
    x[0] = QSIGN_NEG;
    EXPECT_EQ(printed_by([&] { qfac(x, y); }), "");
    EXPECT_EQ(qcmp(y, qone), 0);
}

}  // namespace
