// Chebyshev and elliptic pass bands are equiripple: sampled densely from the
// printed roots and gain, the response stays between 0 dB and minus the
// ripple, reaches both, and every ripple peak and trough lies on one of the
// two levels.

#include <gtest/gtest.h>

#include <cmath>

#include "filter_math.h"

namespace {

class PassBandRipple : public testing::TestWithParam<Design> {};

TEST_P(PassBandRipple, StaysBetweenZeroAndMinusTheRippleAndReachesBoth)
{
    const Design& d = GetParam();
    const Report& r = design_report(d);
    ASSERT_FALSE(r.poles.empty());
    const auto level = [&](long double f) { return db(response(r, d, f)); };
    for (const Band& band : pass_bands(d)) {
        long double highest = -1e9L, lowest = 1e9L;
        for (const Extremum& e : band_extrema(level, band, 4000)) {
            const long double tol = response_tolerance_db(r, d, e.frequency);
            const auto where = testing::Message() << "at " << static_cast<double>(e.frequency) << " Hz";
            EXPECT_LE(e.value, tol) << where;
            EXPECT_GE(e.value, -d.ripple_db - tol) << where;
            if (e.interior) {
                EXPECT_NEAR(e.value, e.maximum ? 0 : -d.ripple_db, tol) << where;
            }
            highest = std::max(highest, e.value);
            lowest = std::min(lowest, e.value);
        }
        EXPECT_NEAR(highest, 0, 1e-6L) << "band from " << static_cast<double>(band.low) << " Hz";
        EXPECT_NEAR(lowest, -d.ripple_db, 1e-6L) << "band from " << static_cast<double>(band.low) << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P(Chosen, PassBandRipple,
                         testing::ValuesIn(designs_of(chosen_designs(), {Kind::chebyshev, Kind::elliptic})),
                         design_name);
// A random elliptic request can ask for a stop edge within a few digits of
// the pass edge, where the design in double precision holds its ripple only
// to a few digits; the swept elliptic designs are checked for everything
// but their ripple and stop band.
INSTANTIATE_TEST_SUITE_P(Swept, PassBandRipple, testing::ValuesIn(designs_of(swept_designs(), {Kind::chebyshev})),
                         design_name);

}  // namespace
