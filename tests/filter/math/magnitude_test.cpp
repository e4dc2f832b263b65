// The magnitude response: the printed table must be what the printed roots
// and gain give at its 21 frequencies, and for Butterworth and Chebyshev
// designs both must follow the closed-form magnitude through the bilinear
// frequency warping.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "filter_math.h"

namespace {

// Half a unit of the table's last printed digit, and a little for the
// designer's own arithmetic.
constexpr long double table_rounding_db = 0.00501L;

// Near a zero the table prints very low levels, or "-999.99" where the
// magnitude is exactly zero; below this level only "very low" is checked.
constexpr long double deep_db = -200;

// Checks every row of the table: its frequency, and its level against the
// range [low, high] of magnitudes that allowed(f) gives for that frequency.
void expect_table(const Design& d, const Report& r,
                  const std::function<std::pair<long double, long double>(long double)>& allowed)
{
    ASSERT_EQ(r.table.size(), 21u);
    for (int row = 0; row < 21; ++row) {
        const long double f = row * 0.05L * 0.5L * d.fs;
        EXPECT_NEAR(r.table[row].frequency, f, 0.0501L) << "row " << row;
        const auto [low, high] = allowed(f);
        const long double printed = r.table[row].db;
        if (db(high) <= deep_db) {
            EXPECT_LE(printed, deep_db + table_rounding_db) << "row " << row;
            continue;
        }
        EXPECT_LE(printed, db(high) + table_rounding_db) << "row " << row;
        EXPECT_GE(printed, db(low) - table_rounding_db) << "row " << row;
    }
}

class ResponseTable : public testing::TestWithParam<Design> {};

TEST_P(ResponseTable, ShowsTheResponseOfThePrintedRoots)
{
    const Design& d = GetParam();
    const Report& r = design_report(d);
    expect_table(d, r, [&](long double f) {
        const cplx z = unit_circle(d, f);
        const long double h = std::abs(transfer(r, z)), bound = transfer_error_bound(r, z);
        return std::pair{std::max(h - bound, 0.0L), h + bound};
    });
}

INSTANTIATE_TEST_SUITE_P(Chosen, ResponseTable, testing::ValuesIn(chosen_designs()), design_name);
INSTANTIATE_TEST_SUITE_P(Swept, ResponseTable, testing::ValuesIn(swept_designs()), design_name);

class ClosedForm : public testing::TestWithParam<Design> {};

TEST_P(ClosedForm, TableFollowsTheClosedFormMagnitude)
{
    const Design& d = GetParam();
    const Report& r = design_report(d);
    expect_table(d, r, [&](long double f) {
        const long double exact = closed_form_magnitude(d, f);
        return std::pair{exact, exact};
    });
}

TEST_P(ClosedForm, PrintedRootsFollowTheClosedFormMagnitude)
{
    const Design& d = GetParam();
    const Report& r = design_report(d);
    ASSERT_FALSE(r.poles.empty());
    constexpr int points = 2000;
    for (int i = 0; i <= points; ++i) {
        const long double f = i * 0.5L * d.fs / points;
        const cplx z = unit_circle(d, f);
        const long double expected = closed_form_magnitude(d, f);
        ASSERT_NEAR(std::abs(transfer(r, z)), expected, 2 * transfer_error_bound(r, z) + 1e-13L * expected)
            << "at " << static_cast<double>(f) << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P(Chosen, ClosedForm,
                         testing::ValuesIn(designs_of(chosen_designs(), {Kind::butterworth, Kind::chebyshev})),
                         design_name);
INSTANTIATE_TEST_SUITE_P(Swept, ClosedForm,
                         testing::ValuesIn(designs_of(swept_designs(), {Kind::butterworth, Kind::chebyshev})),
                         design_name);

}  // namespace
