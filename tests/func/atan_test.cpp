// qatan and qatan2 against MPFR at 400 bits.
#include <gtest/gtest.h>

#include "func/qfunc.h"
#include "func_sweep.h"

namespace {

using sweep::magnitudes;
using sweep::uniform;

// Each region is held to 4 units of the 336th bit. The two narrow windows straddle tan(pi/8) ≈
// 0.4142 and tan(3pi/8) ≈ 2.4142, so arguments on both sides of each point are drawn.
TEST(Atan, AgainstMpfr)
{
    sweep::check_regions(qatan, [](mpfr_ptr r, mpfr_srcptr x) { mpfr_atan(r, x, MPFR_RNDN); },
                         {
                             {"qatan near 0 (2^-300..2^-8)", magnitudes(-300, -8), 4},
                             {"qatan [-1, 1]", uniform(-1, 1), 4},
                             {"qatan around tan(pi/8) [0.40, 0.43]", uniform(0.40, 0.43), 4},
                             {"qatan around tan(3pi/8) [2.40, 2.43]", uniform(2.40, 2.43), 4},
                             {"qatan whole range", magnitudes(-16638, 16641), 4},
                         });
}

TEST(Atan2, AllQuadrantsAgainstMpfr)
{
    // The fixed seed gives the same 2000 pairs on every run, so the worst case printed on failure
    // can be reproduced.
    std::mt19937_64 rng(99);
    double worst = 0;
    std::string at;
    for (int i = 0; i < 2000; ++i) {
        qnumber a, b, y;
        // Ordinate and abscissa of comparable size, any signs, sometimes far apart.
        const int spread = (i % 4 == 0) ? 200 : 4;
        // i % 4 == 0 picks 500 of the 2000 pairs, whose exponents may lie up to 200 binary orders
        // either side of QEXP_BIAS; the rest stay within 4.
        oracle::random_qnumber(rng, a, QEXP_BIAS - spread, QEXP_BIAS + spread);
        oracle::random_qnumber(rng, b, QEXP_BIAS - spread, QEXP_BIAS + spread);
        qatan2(a, b, y);
        oracle::Real ra(400), rb(400), exact(400);
        oracle::to_mpfr(a, ra);
        oracle::to_mpfr(b, rb);
        // mpfr_atan2 takes the ordinate first, the same order as qatan2(a, b).
        mpfr_atan2(exact, ra, rb, MPFR_RNDN);
        const double e = oracle::ulp_error(y, exact);
        if (e > worst) {
            worst = e;
            at = oracle::to_string(a) + ", " + oracle::to_string(b);
        }
    }
    std::printf("[ worst    ] %-56s %10.4g ulp over %d\n", "qatan2 all quadrants", worst, 2000);
    EXPECT_LE(worst, 4) << at;
}

}  // namespace
