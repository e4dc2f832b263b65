// The magnitude response: the printed table must be what the printed roots
// and gain give at its 21 frequencies, and for Butterworth and Chebyshev
// designs both must follow the closed-form magnitude through the bilinear
// frequency warping.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "filter_math.h"

namespace {

long double db(long double magnitude) { return 20 * std::log10(magnitude); }

// Half a unit of the table's last printed digit, and a little for the
// designer's own arithmetic.
constexpr long double table_rounding_db = 0.00501L;

// The table is printed with "-999.99" where the magnitude is zero and with
// very low levels near a zero; below this level only "very low" is checked.
constexpr long double deep_db = -200;

long double table_frequency(const Design& d, int row) { return row * 0.05L * 0.5L * d.fs; }

class ResponseTable : public testing::TestWithParam<Design> {};

TEST_P(ResponseTable, ShowsTheResponseOfThePrintedRoots)
{
    const Design& d = GetParam();
    const Report& r = design_report(d);
    ASSERT_EQ(r.table.size(), 21u);
    for (int row = 0; row < 21; ++row) {
        const long double f = table_frequency(d, row);
        EXPECT_NEAR(r.table[row].frequency, f, 0.0501L) << "row " << row;
        const cplx z = std::polar(1.0L, 2 * M_PIl * f / d.fs);
        const long double h = std::abs(transfer(r, z));
        const long double bound = transfer_error_bound(r, z);
        if (h > 10 * bound && db(h) > deep_db) {
            EXPECT_NEAR(r.table[row].db, db(h), table_rounding_db + db(1 + bound / h)) << "row " << row;
        } else {
            EXPECT_LE(r.table[row].db, std::max(db(h + bound), deep_db) + 0.01L) << "row " << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllDesigns, ResponseTable, testing::ValuesIn(all_designs()), design_name);

class ClosedForm : public testing::TestWithParam<Design> {};

TEST_P(ClosedForm, TableFollowsTheClosedFormMagnitude)
{
    const Design& d = GetParam();
    const Report& r = design_report(d);
    ASSERT_EQ(r.table.size(), 21u);
    for (int row = 0; row < 21; ++row) {
        const long double expected = db(closed_form_magnitude(d, table_frequency(d, row)));
        if (expected > deep_db) {
            EXPECT_NEAR(r.table[row].db, expected, table_rounding_db) << "row " << row;
        } else {
            EXPECT_LE(r.table[row].db, deep_db + 10) << "row " << row;
        }
    }
}

TEST_P(ClosedForm, PrintedRootsFollowTheClosedFormMagnitude)
{
    const Design& d = GetParam();
    const Report& r = design_report(d);
    ASSERT_FALSE(r.poles.empty());
    constexpr int points = 2000;
    for (int i = 0; i <= points; ++i) {
        const long double f = i * 0.5L * d.fs / points;
        const cplx z = std::polar(1.0L, 2 * M_PIl * f / d.fs);
        const long double expected = closed_form_magnitude(d, f);
        ASSERT_NEAR(std::abs(transfer(r, z)), expected, 2 * transfer_error_bound(r, z) + 1e-13L * expected)
            << "at " << static_cast<double>(f) << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P(ButterworthAndChebyshev, ClosedForm,
                         testing::ValuesIn(designs_of({Kind::butterworth, Kind::chebyshev})), design_name);

}  // namespace
