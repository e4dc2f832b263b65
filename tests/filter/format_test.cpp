// The designer's number formats: printf's conversions with the exponent
// widened to three digits inside the same field width, and no text at all
// for a value that is not finite.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "design.h"
#include "format.h"

namespace {

struct SciCase {
    double value;
    int precision;
    int width;
    char e;
    const char* text;
};

class Sci : public testing::TestWithParam<SciCase> {};

TEST_P(Sci, PrintsThreeExponentDigits)
{
    const SciCase& c = GetParam();
    EXPECT_EQ(sci(c.value, c.precision, c.width, c.e), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Sci,
    testing::Values(SciCase{8.0, 9, 0, 'E', "8.000000000E+000"}, SciCase{-2.9, 9, 0, 'E', "-2.900000000E+000"},
                    SciCase{0.0, 9, 17, 'E', " 0.000000000E+000"}, SciCase{-1.590566496e0, 9, 17, 'E', "-1.590566496E+000"},
                    SciCase{2.2718400124513e-3, 13, 23, 'E', "   2.2718400124513E-003"},
                    SciCase{1.2347351, 7, 0, 'e', "1.2347351e+000"}, SciCase{DBL_MAX, 4, 12, 'E', " 1.7977E+308"},
                    SciCase{4.9e-324, 4, 12, 'E', " 4.9407E-324"}, SciCase{5000.0, 8, 16, 'E', " 5.00000000E+003"}));

TEST(Fixed, PrintsLikePrintf)
{
    EXPECT_EQ(fixed(250.0, 1, 10), "     250.0");
    EXPECT_EQ(fixed(-3.0103, 2, 10), "     -3.01");
    EXPECT_EQ(fixed(-999.99, 2, 10), "   -999.99");
}

TEST(Format, RefusesValuesThatAreNotFinite)
{
    EXPECT_THROW(sci(NAN, 9), specification_error);
    EXPECT_THROW(sci(INFINITY, 13, 23), specification_error);
    EXPECT_THROW(fixed(-INFINITY, 2, 10), specification_error);
}

}  // namespace
