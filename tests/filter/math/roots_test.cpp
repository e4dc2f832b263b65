// Where the printed roots lie. A pole reflected across the unit circle
// changes the magnitude response only by a constant factor, which the gain
// normalisation then hides from every magnitude check, and leaves an
// unstable filter: every pole must lie inside the unit circle. Every zero of
// these designs lies on it: at z = 1 or z = -1, at the band-stop centre, or
// at an elliptic stop-band notch.

#include <gtest/gtest.h>

#include <cmath>

#include "filter_math.h"

namespace {

class Roots : public testing::TestWithParam<Design> {};

TEST_P(Roots, PolesLieInsideTheUnitCircleAndZerosOnIt)
{
    const Report& r = design_report(GetParam());
    ASSERT_FALSE(r.poles.empty());
    for (const cplx& pole : r.poles)
        EXPECT_LT(std::abs(pole), 1) << "pole " << pole;
    // The zeros' radius is exactly 1 before rounding to double and to the
    // printed 14 digits.
    for (const cplx& zero : r.zeros)
        EXPECT_NEAR(std::abs(zero), 1, 1e-12L) << "zero " << zero;
}

INSTANTIATE_TEST_SUITE_P(Chosen, Roots, testing::ValuesIn(chosen_designs()), design_name);
INSTANTIATE_TEST_SUITE_P(Swept, Roots, testing::ValuesIn(swept_designs()), design_name);

}  // namespace
