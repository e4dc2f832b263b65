// The gain factor must give the filter its required level at the reference
// point: 1 (or the bottom of an even-order ripple) at DC for low pass and
// band stop, at the Nyquist frequency for high pass, at the band centre for
// band pass. The designs whose poles crowd near that point are the ones
// where forming the level from expanded coefficients goes wrong.

#include <gtest/gtest.h>

#include <cmath>

#include "filter_math.h"

namespace {

class ReferenceGain : public testing::TestWithParam<Design> {};

TEST_P(ReferenceGain, GivesTheRequiredLevelAtTheReferencePoint)
{
    const Design& d = GetParam();
    const Report& r = design_report(d);
    ASSERT_FALSE(r.poles.empty());
    const cplx z = reference_point(d);
    const long double level = reference_level(d);
    // Beyond the printed digits, the designer's own reference values carry
    // a few rounding errors per root.
    const long double tolerance = 2 * transfer_error_bound(r, z) + 1e-13L * level;
    EXPECT_NEAR(std::abs(transfer(r, z)), level, tolerance);
}

INSTANTIATE_TEST_SUITE_P(Chosen, ReferenceGain, testing::ValuesIn(chosen_designs()), design_name);
INSTANTIATE_TEST_SUITE_P(Swept, ReferenceGain, testing::ValuesIn(swept_designs()), design_name);

}  // namespace
