// qasinh against MPFR at 400 bits: relative accuracy is kept for arguments
// down to the bottom of the range, where asinh v is v, and up to the top.
#include <gtest/gtest.h>

#include <algorithm>

#include "func/qfunc.h"
#include "func_sweep.h"

namespace {

using sweep::magnitudes;
using sweep::uniform;

TEST(Asinh, AgainstMpfr)
{
    sweep::check_regions(qasinh, [](mpfr_ptr r, mpfr_srcptr x) { mpfr_asinh(r, x, MPFR_RNDN); },
                         {
                             {"qasinh tiny (2^-16638..2^-340)", magnitudes(-16638, -340), 1},
                             {"qasinh near 0 (2^-340..2^-4)", magnitudes(-340, -4), 6},
                             {"qasinh [-4, 4]", uniform(-4, 4), 6},
                             {"qasinh large (2^2..2^16641)", magnitudes(2, 16641), 4},
                         });
}

TEST(Asinh, ZeroAndSign)
{
    qnumber y;
    qasinh(qzero, y);
    EXPECT_EQ(y[1], 0);
    qnumber m;
    qmov(qtwo, m);
    qneg(m);
    qnumber p, n;
    qasinh(qtwo, p);
    qasinh(m, n);
    EXPECT_EQ(n[0], QSIGN_NEG);
    n[0] = 0;
    EXPECT_TRUE(std::equal(p, p + NQ, n));
}

}  // namespace
