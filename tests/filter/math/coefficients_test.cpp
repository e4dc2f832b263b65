// The coefficient table must be the expansion of the printed roots: the
// denominator that of the poles, the numerator that of the zeros times the
// gain factor. The tolerance grows with the expansion's conditioning: where
// the coefficients cancel, the printed roots' rounding moves them further.

#include <gtest/gtest.h>

#include <cmath>

#include "filter_math.h"

namespace {

class CoefficientTable : public testing::TestWithParam<Design> {};

void expect_expansion(const char* what, const std::vector<long double>& printed, const std::vector<cplx>& roots,
                      long double factor)
{
    const auto exact = expand(roots);
    const auto scale = expansion_scale(roots);
    ASSERT_EQ(printed.size(), exact.size()) << what;
    const long double n = static_cast<long double>(roots.size());
    for (size_t k = 0; k < exact.size(); ++k) {
        // Coefficient k sums products of k roots: the roots' printed error
        // (7.1e-14 relative at most) enters k times, the designer's
        // rounding once per multiplication step.
        const long double moved = std::fabs(factor) * scale[k] * (k * 7.1e-14L + 5e-14L + 2 * n * 1.1e-16L);
        const long double tolerance = 5e-10L * std::fabs(printed[k]) + 2 * moved;
        EXPECT_NEAR(printed[k], factor * exact[k], tolerance) << what << " coefficient " << k;
    }
}

TEST_P(CoefficientTable, IsTheExpansionOfThePrintedRoots)
{
    const Design& d = GetParam();
    const Report& r = design_report(d);
    EXPECT_EQ(r.order, is_band(d) ? 2 * d.order : d.order);
    ASSERT_EQ(r.poles.size(), static_cast<size_t>(r.order));
    ASSERT_EQ(r.zeros.size(), static_cast<size_t>(r.order));
    EXPECT_TRUE(r.complaints.empty()) << r.complaints.front();
    expect_expansion("denominator", r.den, r.poles, 1);
    expect_expansion("numerator", r.num, r.zeros, r.gain);
}

INSTANTIATE_TEST_SUITE_P(Chosen, CoefficientTable, testing::ValuesIn(chosen_designs()), design_name);
INSTANTIATE_TEST_SUITE_P(Swept, CoefficientTable, testing::ValuesIn(swept_designs()), design_name);

}  // namespace
