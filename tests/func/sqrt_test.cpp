// qsqrt and qfloor against MPFR.
#include <gtest/gtest.h>

#include "func/qfunc.h"
#include "func_sweep.h"

namespace {

TEST(Sqrt, AgainstMpfr)
{
    // Over [1/4, 4) the exponent takes both odd and even values, so both ways of halving it are
    // reached.
    sweep::check_regions(qsqrt, [](mpfr_ptr r, mpfr_srcptr x) { mpfr_sqrt(r, x, MPFR_RNDN); },
                         {
                             {"qsqrt whole range", sweep::magnitudes(-16638, 16641, true), 2},
                             {"qsqrt [1/4, 4)", sweep::magnitudes(-2, 2, true), 2},
                             {"qsqrt odd and even exponents near 1", sweep::magnitudes(-8, 8, true), 2},
                         });
}

// Small arguments of either sign must floor to 0 or -1. From 2^14 to 2^50 the last integer bit
// moves through several 16-bit mantissa words, so fraction bits are cleared from part of one word
// as well as from whole words.
TEST(Floor, AgainstMpfr)
{
    // Exactness: every bit of the result must match.
    sweep::check_regions(qfloor, [](mpfr_ptr r, mpfr_srcptr x) { mpfr_floor(r, x); },
                         {
                             {"qfloor (-2^-4..2^-4)", sweep::magnitudes(-60, -4), 0},
                             {"qfloor 2^0..2^340, either sign", sweep::magnitudes(0, 340), 0},
                             {"qfloor word boundaries 2^14..2^50", sweep::magnitudes(14, 50), 0},
                         });
}

}  // namespace
