// Elliptic designs: the printed stop-band edges and attenuation must follow
// from the entries by the degree equation, solved here with the
// arithmetic-geometric mean, and the response sampled densely from the
// printed roots must stay at or below that attenuation over the whole stop
// band, with every stop-band peak on it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "filter_math.h"

namespace {

// The prototype's stop-band frequency: from the entered stop edge, or the
// one at which the order reaches the entered attenuation.
long double stop_ratio(const Design& d)
{
    if (d.stop_entry > 0)
        return std::fabs(prototype_frequency(d, d.stop_entry));
    // On ln wr, which the attenuation grows with; a first order needs wr up to
    // sqrt(A - 1) / eps for an attenuation of A.
    long double low = 0, high = std::log(1e30L);
    for (int i = 0; i < 100; ++i) {
        const long double mid = (low + high) / 2;
        const bool short_of = elliptic_attenuation_db(d.order, ripple_factor_squared(d), std::exp(mid)) < -d.stop_entry;
        (short_of ? low : high) = mid;
    }
    return std::exp((low + high) / 2);
}

// The stop-band edges, lower first: the digital frequencies whose prototype
// frequency is wr in magnitude, that is whose bilinear frequency is wr (low
// pass), 1 / wr (high pass), -wr and wr (band pass), or -1 / wr and 1 / wr
// (band stop). The bilinear frequency rises monotonically, so bisection
// finds each.
std::vector<long double> stop_edges(const Design& d, long double wr)
{
    const bool inverted = d.shape == Shape::high_pass || d.shape == Shape::band_stop;
    const long double target = inverted ? 1 / wr : wr;
    std::vector<long double> edges;
    for (const long double t : is_band(d) ? std::vector<long double>{-target, target} : std::vector{target}) {
        long double low = 0, high = 0.5L * d.fs;
        for (int k = 0; k < 100; ++k) {
            const long double mid = (low + high) / 2;
            (bilinear_frequency(d, mid) < t ? low : high) = mid;
        }
        edges.push_back((low + high) / 2);
    }
    return edges;
}

std::vector<Band> stop_bands(const Design& d, const std::vector<long double>& edges)
{
    const long double nyquist = 0.5L * d.fs;
    switch (d.shape) {
    case Shape::low_pass: return {{edges.at(0), nyquist}};
    case Shape::high_pass: return {{0, edges.at(0)}};
    case Shape::band_pass: return {{0, edges.at(0)}, {edges.at(1), nyquist}};
    case Shape::band_stop: return {{edges.at(0), edges.at(1)}};
    }
    return {};
}

class Elliptic : public testing::TestWithParam<Design> {};

TEST_P(Elliptic, BandEdgesAndAttenuationFollowTheDegreeEquation)
{
    const Design& d = GetParam();
    const Report& r = design_report(d);
    const long double wr = stop_ratio(d);
    const auto edges = stop_edges(d, wr);
    ASSERT_EQ(r.stop_band.size(), edges.size());
    for (size_t i = 0; i < edges.size(); ++i)
        EXPECT_NEAR(r.stop_band[i], edges[i], 1e-8L * edges[i]) << "stop band edge " << i;
    const std::vector<long double> entered =
        is_band(d) ? std::vector<long double>{d.f1, d.f2} : std::vector<long double>{d.f2};
    ASSERT_EQ(r.pass_band.size(), entered.size());
    for (size_t i = 0; i < entered.size(); ++i)
        EXPECT_NEAR(r.pass_band[i], entered[i], 1e-9L * entered[i]) << "pass band edge " << i;

    const long double attenuation = elliptic_attenuation_db(d.order, ripple_factor_squared(d), wr);
    EXPECT_NEAR(r.dbdown, attenuation, 1e-8L * attenuation);
    if (d.stop_entry <= 0) {
        EXPECT_NEAR(r.dbdown, -d.stop_entry, 1e-8L * r.dbdown);
    }
}

TEST_P(Elliptic, StopBandStaysAtTheAttenuationItPrints)
{
    const Design& d = GetParam();
    const Report& r = design_report(d);
    ASSERT_FALSE(r.poles.empty());
    ASSERT_GT(r.dbdown, d.ripple_db);
    const auto level = [&](long double f) { return db(response(r, d, f)); };
    // The bands end on the edges computed here: the printed ones are
    // rounded to ten digits, which moves a steep edge's level measurably.
    for (const Band& band : stop_bands(d, stop_edges(d, stop_ratio(d)))) {
        long double highest = -1e9L;
        for (const Extremum& e : band_extrema(level, band, 4000)) {
            if (!e.maximum)
                continue;  // the troughs are the zeros
            const long double tol = response_tolerance_db(r, d, e.frequency);
            const auto where = testing::Message() << "at " << static_cast<double>(e.frequency) << " Hz";
            EXPECT_LE(e.value, -r.dbdown + tol) << where;
            if (e.interior) {
                EXPECT_NEAR(e.value, -r.dbdown, tol) << where;
            }
            highest = std::max(highest, e.value);
        }
        EXPECT_NEAR(highest, -r.dbdown, 1e-6L) << "band from " << static_cast<double>(band.low) << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P(Chosen, Elliptic, testing::ValuesIn(designs_of(chosen_designs(), {Kind::elliptic})),
                         design_name);

}  // namespace
