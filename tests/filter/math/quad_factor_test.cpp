// The factor lines printed under each root must describe that root: its
// quadratic (or, for a real root, linear) factor, the frequency of its angle
// (the Nyquist frequency for a real root) and the factor's gain there and at
// DC, inverted for a pole.

#include <gtest/gtest.h>

#include <cmath>

#include "filter_math.h"

namespace {

// Real roots are printed with an imaginary part of (about) zero; the factor
// lines treat any root within 1e-16 of the real axis as real.
bool is_complex(cplx root) { return root.imag() > 1e-16L; }

// The factor's value at z: (z - root)(z - conj(root)), or z - root.
cplx factor_at(cplx root, cplx z)
{
    return is_complex(root) ? (z - root) * (z - std::conj(root)) : z - root;
}

// Printed with five significant digits. The factor's magnitude m at z moves
// by the printed root's rounding (7.1e-14 of its size at most) times the
// distance from z to the other root of the factor (product rule), which
// matters for a pole next to the unit circle; a zero's gain on its own angle
// is nought up to that rounding.
void expect_gain(long double printed, cplx root, cplx z, bool pole, const char* what)
{
    const long double m = std::abs(factor_at(root, z));
    const long double shift = 7.1e-14L * std::abs(root);
    const long double moved =
        is_complex(root) ? shift * (std::abs(z - root) + std::abs(z - std::conj(root))) : shift;
    if (pole)
        EXPECT_NEAR(printed, 1 / m, (5.1e-5L + 2 * moved / m) / m) << what;
    else
        EXPECT_NEAR(printed, m, 5.1e-5L * m + 2 * moved + 1e-15L) << what;
}

class QuadraticFactors : public testing::TestWithParam<Design> {};

TEST_P(QuadraticFactors, DescribeTheirRoot)
{
    const Design& d = GetParam();
    const Report& r = design_report(d);
    ASSERT_FALSE(r.factors.empty());
    const long double nyquist = 0.5L * d.fs;
    for (const QuadFactor& f : r.factors) {
        SCOPED_TRACE(testing::Message() << (f.pole ? "pole " : "zero ") << f.root);
        const bool complex = is_complex(f.root);
        EXPECT_NEAR(f.b2, complex ? std::norm(f.root) : 0, 1e-12L);
        EXPECT_NEAR(f.b1, complex ? -2 * f.root.real() : -f.root.real(), 1e-12L);
        const long double angle = complex ? std::arg(f.root) : pi;
        EXPECT_NEAR(f.f0, angle / (2 * pi) * d.fs, 1e-7L * nyquist);
        expect_gain(f.gain, f.root, std::polar(1.0L, angle), f.pole, "gain");
        expect_gain(f.dc_gain, f.root, 1, f.pole, "DC gain");
    }
}

INSTANTIATE_TEST_SUITE_P(Chosen, QuadraticFactors, testing::ValuesIn(chosen_designs()), design_name);
INSTANTIATE_TEST_SUITE_P(Swept, QuadraticFactors, testing::ValuesIn(swept_designs()), design_name);

}  // namespace
