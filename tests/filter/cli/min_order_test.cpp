// --order min for each kind: the order it chooses meets the requirement and
// one order less does not, both judged from the printed designs (their roots
// and gain evaluated in the test), not from the program's own estimate; the
// line it prints gives the order, the attenuation reached and the margin.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "command.h"
#include "filter_math.h"
#include "report.h"

namespace {

struct Requirement {
    const char* name;
    Kind kind;
    Shape shape;
    double ripple_db;  // Chebyshev and elliptic
    double fs, f2, f1;
    double stop;   // stop edge, Hz
    double atten;  // dB, from the stop edge on
};

void PrintTo(const Requirement& r, std::ostream* out) { *out << r.name; }

Design design_of(const Requirement& q, int order)
{
    return Design{q.name, q.kind, q.shape, order, q.ripple_db, q.fs, q.f2, q.f1, q.stop};
}

std::vector<std::string> min_options(const Requirement& q)
{
    std::vector<std::string> args = design_options(design_of(q, 1));
    // Replace the order, and any stop entry, by the requirement.
    std::vector<std::string> kept;
    for (size_t i = 0; i < args.size(); i += 2)
        if (args[i] != "--order" && args[i] != "--stop" && args[i] != "--atten")
            kept = with(kept, {args[i], args[i + 1]});
    return with(kept, {"--order", "min", "--stop", std::to_string(q.stop), "--atten", std::to_string(q.atten)});
}

// The frequencies to judge a design at: a fine grid over the whole range,
// and the stop edge itself.
std::vector<long double> frequencies(const Requirement& q)
{
    std::vector<long double> f = {q.stop};
    for (int i = 1; i < 4000; ++i)
        f.push_back(q.fs / 2 * i / 4000.0L);
    return f;
}

// Where the requirement applies: the prototype frequency at least that of
// the stop edge (both sides of a band).
bool in_stop_band(const Design& d, long double f, long double edge)
{
    return std::fabs(prototype_frequency(d, f)) >= edge * (1 - 1e-12L);
}

// The attenuation of the printed design at f, in dB.
long double attenuation(const Report& r, const Design& d, long double f) { return -db(response(r, d, f)); }

// The least attenuation over the stop band, and where.
std::pair<long double, long double> weakest_stop(const Report& r, const Design& d, const Requirement& q)
{
    const long double edge = std::fabs(prototype_frequency(d, q.stop));
    std::pair<long double, long double> weakest = {INFINITY, 0};
    for (const long double f : frequencies(q)) {
        if (!in_stop_band(d, f, edge))
            continue;
        const long double a = attenuation(r, d, f) + response_tolerance_db(r, d, f);
        if (a < weakest.first)
            weakest = {a, f};
    }
    return weakest;
}

class MinimumOrder : public testing::TestWithParam<Requirement> {};

TEST_P(MinimumOrder, MeetsTheRequirementAndOneLessDoesNot)
{
    const Requirement& q = GetParam();
    const CommandRun run = run_command(min_options(q));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string first = run.out.substr(0, run.out.find('\n') + 1);
    int order = 0, less_order = 0, used = 0;
    long double reached = 0, stop = 0, margin = 0, required = 0, less_reached = 0;
    ASSERT_EQ(std::sscanf(first.c_str(),
                          "minimum order %d: %Lf dB from the stop edge %Lf Hz on, a margin of %Lf dB over the %Lf dB "
                          "required%n",
                          &order, &reached, &stop, &margin, &required, &used),
              5)
        << first;
    const std::string rest = first.substr(static_cast<size_t>(used));
    const bool one_less = rest != "\n";
    if (one_less) {
        int tail = 0;
        ASSERT_EQ(std::sscanf(rest.c_str(), "; order %d reaches %Lf dB%n", &less_order, &less_reached, &tail), 2)
            << first;
        EXPECT_EQ(rest.substr(static_cast<size_t>(tail)), "\n");
    }
    EXPECT_NEAR(stop, q.stop, 1e-6L * q.stop);
    EXPECT_NEAR(margin, reached - q.atten, 0.011L);
    EXPECT_NEAR(required, q.atten, 0.005L);

    // The chosen design, as printed: the stop band and the pass band.
    const Design d = design_of(q, order);
    const Report r = parse_report(run.out);
    ASSERT_TRUE(r.complaints.empty()) << r.complaints[0];
    const auto [weakest, where] = weakest_stop(r, d, q);
    EXPECT_GE(weakest, q.atten) << "order " << order << " reaches only " << weakest << " dB at " << where << " Hz";
    EXPECT_NEAR(attenuation(r, d, q.stop), reached, 0.005L + response_tolerance_db(r, d, q.stop));
    if (q.kind == Kind::elliptic) {
        EXPECT_NEAR(r.dbdown, reached, 0.005L);
    }
    const long double ripple = q.kind == Kind::butterworth ? 10 * std::log10(2.0L) : q.ripple_db;
    for (const long double f : frequencies(q)) {
        if (std::fabs(prototype_frequency(d, f)) > 1)
            continue;
        const long double tolerance = 1e-6L + response_tolerance_db(r, d, f);
        EXPECT_LE(attenuation(r, d, f), ripple + tolerance) << "pass band at " << f << " Hz";
        EXPECT_GE(attenuation(r, d, f), -tolerance) << "pass band at " << f << " Hz";
    }

    // One order less, designed explicitly, falls short somewhere in the stop
    // band, by what the line says at the stop edge.
    if (order == 1) {
        EXPECT_FALSE(one_less);
        return;
    }
    ASSERT_TRUE(one_less);
    EXPECT_EQ(less_order, order - 1);
    const Design less = design_of(q, order - 1);
    const CommandRun fewer = run_command(design_options(less));
    ASSERT_EQ(fewer.status, 0) << fewer.err;
    const Report rl = parse_report(fewer.out);
    EXPECT_LT(weakest_stop(rl, less, q).first, q.atten) << "order " << order - 1 << " meets it too";
    EXPECT_NEAR(attenuation(rl, less, q.stop), less_reached, 0.005L + response_tolerance_db(rl, less, q.stop));
}

// clang-format off
const Requirement requirements[] = {
    {"butterworth_low_pass",   Kind::butterworth, Shape::low_pass,  0,   10000, 2000, 0,    3000, 50},
    {"butterworth_high_pass",  Kind::butterworth, Shape::high_pass, 0,   10000, 2000, 0,    1200, 40},
    {"butterworth_band_pass",  Kind::butterworth, Shape::band_pass, 0,   10000, 2000, 1500, 2600, 30},
    {"butterworth_band_stop",  Kind::butterworth, Shape::band_stop, 0,   10000, 2500, 1000, 1600, 20},
    {"butterworth_order_1",    Kind::butterworth, Shape::low_pass,  0,   10000, 2000, 0,    4500, 3},
    {"chebyshev_low_pass",     Kind::chebyshev,   Shape::low_pass,  0.5, 10000, 2000, 0,    2500, 60},
    {"chebyshev_high_pass",    Kind::chebyshev,   Shape::high_pass, 1,   48000, 6000, 0,    4000, 70},
    {"chebyshev_band_stop",    Kind::chebyshev,   Shape::band_stop, 0.5, 10000, 2500, 1000, 1700, 40},
    {"elliptic_low_pass",      Kind::elliptic,    Shape::low_pass,  0.5, 10000, 2000, 0,    2400, 60},
    {"elliptic_high_pass",     Kind::elliptic,    Shape::high_pass, 1,   10000, 2000, 0,    1500, 80},
    {"elliptic_band_pass",     Kind::elliptic,    Shape::band_pass, 0.5, 10000, 2000, 1500, 2300, 50},
    {"elliptic_band_stop",     Kind::elliptic,    Shape::band_stop, 0.1, 8000,  2000, 1000, 1400, 45},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Kinds, MinimumOrder, testing::ValuesIn(requirements),
                         [](const testing::TestParamInfo<Requirement>& info) { return std::string(info.param.name); });

}  // namespace
