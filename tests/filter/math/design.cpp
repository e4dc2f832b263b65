/*
 * Builds the designs that the filter-math tests run over and the reference values they judge them
 * by. chosen_designs returns a fixed list, and swept_designs draws forty reproducible random
 * designs on its first call and returns the same vector after that. dialogue_input turns a design
 * into the lines the interactive dialogue reads. pass_bands, reference_point, reference_level and
 * prototype_frequency describe where a design should pass, where its gain is measured and how a
 * frequency in Hz maps through the bilinear transform onto the prototype's axis.
 */
#include "design.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <random>
#include <sstream>

namespace {

// These are the two shapes whose prototype frequency is the reciprocal of the bilinear one, as
// prototype_frequency uses it.
bool is_inverted(const Design& d) { return d.shape == Shape::high_pass || d.shape == Shape::band_stop; }

// Cosine of the band centre's angle: the point where the band transform
// sends the prototype's zero frequency.
long double band_centre_cosine(const Design& d)
{
    // For fs = 10000, f2 = 2000 and f1 = 1500 this is cos(0.35 pi) / cos(0.05 pi) = 0.4540 /
    // 0.9877, about 0.4597.
    return std::cos(pi * (d.f2 + d.f1) / d.fs) / std::cos(pi * (d.f2 - d.f1) / d.fs);
}

}  // namespace

// After the name come kind, shape, order, ripple in dB, sampling rate, upper edge f2, lower edge
// f1 and the stop entry, which dialogue_input passes on as the stop band edge or minus the dB
// down. Names double as test names, so each must be unique.
const std::vector<Design>& chosen_designs()
{
    using enum Kind;
    using enum Shape;
    // clang-format off
    static const std::vector<Design> designs = {
        {"butterworth_low_pass_7",  butterworth, low_pass,  7, 0.0, 10000, 2000, 0, 0},
        {"butterworth_low_pass_8",  butterworth, low_pass,  8, 0.0, 10000, 2000, 0, 0},
        {"butterworth_band_pass_3", butterworth, band_pass, 3, 0.0, 10000, 2000, 1500, 0},
        {"butterworth_band_pass_4", butterworth, band_pass, 4, 0.0, 10000, 2000, 1500, 0},
        {"butterworth_high_pass_5", butterworth, high_pass, 5, 0.0, 10000, 2000, 0, 0},
        {"butterworth_high_pass_6", butterworth, high_pass, 6, 0.0, 10000, 2000, 0, 0},
        {"butterworth_band_stop_5", butterworth, band_stop, 5, 0.0, 10000, 2000, 1500, 0},
        {"butterworth_band_stop_4", butterworth, band_stop, 4, 0.0, 10000, 2000, 1500, 0},
        {"chebyshev_low_pass_5",    chebyshev, low_pass,  5, 1.0, 10000, 2000, 0, 0},
        {"chebyshev_low_pass_6",    chebyshev, low_pass,  6, 0.5, 10000, 2000, 0, 0},
        {"chebyshev_band_pass_3",   chebyshev, band_pass, 3, 1.0, 10000, 2500, 1000, 0},
        {"chebyshev_band_pass_4",   chebyshev, band_pass, 4, 0.5, 10000, 2500, 1000, 0},
        {"chebyshev_high_pass_7",   chebyshev, high_pass, 7, 0.5, 10000, 2000, 0, 0},
        {"chebyshev_high_pass_4",   chebyshev, high_pass, 4, 1.0, 10000, 2000, 0, 0},
        {"chebyshev_band_stop_3",   chebyshev, band_stop, 3, 0.5, 10000, 2500, 1000, 0},
        {"chebyshev_band_stop_6",   chebyshev, band_stop, 6, 1.0, 10000, 2500, 1000, 0},
        {"elliptic_low_pass_5",     elliptic, low_pass,  5, 0.5, 10000, 2000, 0, 2400},
        {"elliptic_low_pass_6",     elliptic, low_pass,  6, 0.5, 10000, 2000, 0, -40},
        {"elliptic_band_pass_3",    elliptic, band_pass, 3, 0.5, 10000, 2000, 1500, -40},
        {"elliptic_band_pass_4",    elliptic, band_pass, 4, 0.5, 10000, 2000, 1500, 2200},
        {"elliptic_high_pass_5",    elliptic, high_pass, 5, 0.5, 10000, 2000, 0, 1600},
        {"elliptic_high_pass_6",    elliptic, high_pass, 6, 1.0, 10000, 2000, 0, -50},
        {"elliptic_band_stop_3",    elliptic, band_stop, 3, 0.5, 10000, 2000, 1500, 1700},
        {"elliptic_band_stop_4",    elliptic, band_stop, 4, 0.5, 10000, 2000, 1500, -40},
        // The lowest order, a prototype of one real pole.
        {"butterworth_band_stop_1", butterworth, band_stop, 1, 0.0, 10000, 2000, 1500, 0},
        // High orders, where the expansion into coefficients cancels most
        // and the elliptic edges are steepest.
        {"chebyshev_band_pass_12",  chebyshev, band_pass, 12, 0.1, 10000, 2500, 1000, 0},
        {"elliptic_low_pass_11",    elliptic,  low_pass,  11, 0.1, 10000, 2000, 0, -100},
        {"elliptic_band_pass_12",   elliptic,  band_pass, 12, 0.1, 10000, 2000, 1500, -100},
        // The largest orders the storage arrays take for each shape.
        {"butterworth_low_pass_25", butterworth, low_pass,  25, 0.0, 10000, 2000, 0, 0},
        {"chebyshev_high_pass_24",  chebyshev,   high_pass, 24, 0.5, 10000, 2000, 0, 0},
        {"elliptic_low_pass_24",    elliptic,    low_pass,  24, 0.5, 10000, 2000, 0, -60},
        {"butterworth_band_stop_12", butterworth, band_stop, 12, 0.0, 10000, 2000, 1500, 0},
        // Poles crowded near the reference point, where the reference values
        // are hard to form from expanded coefficients.
        {"butterworth_low_pass_8_at_20Hz",         butterworth, low_pass,  8, 0.0, 48000, 20, 0, 0},
        {"butterworth_band_pass_4_narrow",         butterworth, band_pass, 4, 0.0, 48000, 1005, 1000, 0},
        {"chebyshev_high_pass_7_near_nyquist",     chebyshev,   high_pass, 7, 0.5, 48000, 23950, 0, 0},
        {"chebyshev_low_pass_8_at_30Hz",           chebyshev,   low_pass,  8, 1.0, 48000, 30, 0, 0},
        {"elliptic_low_pass_6_at_50Hz",            elliptic,    low_pass,  6, 0.5, 48000, 50, 0, -60},
        {"elliptic_band_pass_4_narrow",            elliptic,    band_pass, 4, 0.5, 48000, 1010, 1000, -40},
    };
    // clang-format on
    return designs;
}

// An elliptic stop edge is drawn inside the stop band that the shape allows;
// an attenuation from 5 dB above the ripple to 120 dB.
const std::vector<Design>& swept_designs()
{
    // Each design keeps a pointer into its name's string. A deque never moves its elements on
    // push_back, so those pointers stay valid as names are added. A vector could reallocate and
    // leave them dangling.
    static std::vector<Design> designs;
    static std::deque<std::string> names;
    if (!designs.empty())
        return designs;
    // A fixed seed makes the forty designs, and so the test names, the same on every run.
    std::mt19937 random(20261212);
    // Divides the 32-bit draw by 2^32, which gives a value in [low, high); pick gives 0 to count -
    // 1.
    const auto uniform = [&](double low, double high) { return low + (high - low) * (random() / 4294967296.0); };
    const auto pick = [&](unsigned count) { return static_cast<int>(random() % count); };
    static const char* const kind_names[] = {"butterworth", "chebyshev", "elliptic"};
    static const char* const shape_names[] = {"low_pass", "band_pass", "high_pass", "band_stop"};
    static const double sampling[] = {1000, 8000, 10000, 44100, 48000, 96000};
    while (designs.size() < 40) {
        Design d{};
        // Kind and Shape are numbered from 1, the numbers the dialogue reads, so the name tables
        // are indexed with one subtracted.
        d.kind = static_cast<Kind>(1 + pick(3));
        d.shape = static_cast<Shape>(1 + pick(4));
        // Band shapes take orders 1 to 12 and the others 1 to 20, since a band design's report has
        // twice the order.
        d.order = 1 + pick(is_band(d) ? 12 : 20);
        d.ripple_db = d.kind == Kind::butterworth ? 0 : std::round(uniform(0.01, 3) * 1000) / 1000;
        d.fs = sampling[pick(6)];
        const double nyquist = d.fs / 2;
        // Edges are whole hertz. Rounding can make them equal, zero or the Nyquist frequency, and
        // such a draw is dropped without being counted.
        const double a = std::round(uniform(0.001, 0.999) * nyquist), b = std::round(uniform(0.001, 0.999) * nyquist);
        if (a == b || std::min(a, b) <= 0 || std::max(a, b) >= nyquist)
            continue;  // the dialogue would refuse it
        d.f2 = is_band(d) ? std::max(a, b) : a;
        d.f1 = is_band(d) ? std::min(a, b) : 0;
        if (d.kind == Kind::elliptic) {
            if (pick(2) == 0) {
                // With a 0.5 dB ripple the draw lies in [5.5, 120), so the entry is -6 to -120
                // after rounding.
                d.stop_entry = -std::round(uniform(d.ripple_db + 5, 120));
            } else {
                // The stop band lies between the edges for band stop, below f2 for high pass, and
                // above f2 for low pass. For band pass it is below f1 or above f2, chosen at
                // random.
                const bool below = d.shape == Shape::high_pass || (d.shape == Shape::band_pass && pick(2) == 0);
                const double low = d.shape == Shape::band_stop ? d.f1 : below ? 0 : d.f2;
                const double high = d.shape == Shape::band_stop ? d.f2 : below ? (is_band(d) ? d.f1 : d.f2) : nyquist;
                d.stop_entry = uniform(low, high);
                // Rejects an edge equal to either end, which the draw can reach at its low end.
                if (!(d.stop_entry > low && d.stop_entry < high))
                    continue;
            }
        }
        names.push_back("swept_" + std::to_string(designs.size()) + "_" + kind_names[static_cast<int>(d.kind) - 1] +
                        "_" + shape_names[static_cast<int>(d.shape) - 1] + "_" + std::to_string(d.order));
        d.name = names.back().c_str();
        designs.push_back(d);
    }
    return designs;
}

// Keeps the order of designs. A design is copied once for each matching entry, so a kind listed
// twice doubles it.
std::vector<Design> designs_of(const std::vector<Design>& designs, std::initializer_list<Kind> kinds)
{
    std::vector<Design> chosen;
    for (const Design& d : designs)
        for (Kind k : kinds)
            if (d.kind == k)
                chosen.push_back(d);
    return chosen;
}

// Gives each parameterised test the design's name, which holds only letters, digits and
// underscores, as googletest requires.
std::string design_name(const testing::TestParamInfo<Design>& info)
{
    return info.param.name;
}

// Lets googletest show a design by its name in failure messages.
void PrintTo(const Design& d, std::ostream* out)
{
    *out << d.name;
}

bool is_band(const Design& d)
{
    return d.shape == Shape::band_pass || d.shape == Shape::band_stop;
}

// Seventeen digits make each double read back exactly. Ripple, lower edge and stop entry are
// written only for the kinds and shapes that ask for them. The closing 0 answers the next cycle's
// first question. chebyshev_low_pass_5 gives "2 1 5 1 10000 2000 0", one line each.
std::string dialogue_input(const Design& d)
{
    std::ostringstream in;
    in.precision(17);
    in << static_cast<int>(d.kind) << '\n' << static_cast<int>(d.shape) << '\n' << d.order << '\n';
    if (d.kind != Kind::butterworth)
        in << d.ripple_db << '\n';
    in << d.fs << '\n' << d.f2 << '\n';
    if (is_band(d))
        in << d.f1 << '\n';
    if (d.kind == Kind::elliptic)
        in << d.stop_entry << '\n';
    in << "0\n";
    return in.str();
}

std::vector<Band> pass_bands(const Design& d)
{
    const long double nyquist = 0.5L * d.fs;
    switch (d.shape) {
    case Shape::low_pass: return {{0, d.f2}};
    case Shape::high_pass: return {{d.f2, nyquist}};
    case Shape::band_pass: return {{d.f1, d.f2}};
    case Shape::band_stop: return {{0, d.f1}, {d.f2, nyquist}};
    }
    return {};
}

// The unit-circle point where the gain is measured. It is z = 1 for low pass and band stop and z =
// -1 for high pass. For band pass it is the band centre on the upper half circle, about (0.4597,
// 0.8881) for the example above.
cplx reference_point(const Design& d)
{
    switch (d.shape) {
    case Shape::low_pass:
    case Shape::band_stop: return 1;
    case Shape::high_pass: return -1;
    case Shape::band_pass: {
        const long double c = band_centre_cosine(d);
        return {c, std::sqrt(1 - c * c)};
    }
    }
    return 0;
}

// The squared ripple factor: 10^(0.5/10) - 1 is about 0.1220 for 0.5 dB.
long double ripple_factor_squared(const Design& d)
{
    return std::pow(10.0L, d.ripple_db / 10) - 1;
}

// An even-order Chebyshev or elliptic filter sits at a ripple trough at the reference point:
// 1/sqrt(1.1220), about 0.9441, for 0.5 dB.
long double reference_level(const Design& d)
{
    if (d.kind == Kind::butterworth || d.order % 2 == 1)
        return 1;
    return 1 / std::sqrt(1 + ripple_factor_squared(d));
}

// The bilinear transform s = (z - 1) / (lambda (z + 1)) gives on the unit
// circle s = j tan(w/2) / lambda; its band form
// lambda s = (z^2 - 2 cgam z + 1) / (z^2 - 1) gives
// s = j (cgam - cos w) / (lambda sin w). lambda = tan(pi bw / fs) puts the
// pass-band edges at 1 (and -1).
long double bilinear_frequency(const Design& d, long double f)
{
    // For a shape that is not a band, f1 is 0, so lambda = tan(pi f2 / fs). With f2 = 2000 and fs
    // = 10000, tan(w/2) equals lambda at f = 2000, giving 1.
    const long double w = 2 * pi * f / d.fs;
    const long double lambda = std::tan(pi * (d.f2 - d.f1) / d.fs);
    if (!is_band(d))
        return std::tan(w / 2) / lambda;
    const long double s = std::sin(w);
    // Only where sin w is exactly zero, as at f = 0, the value is minus infinity.
    if (s == 0)
        return -std::numeric_limits<long double>::infinity();
    return (band_centre_cosine(d) - std::cos(w)) / (lambda * s);
}

// Inverted shapes take the reciprocal: bilinear 0.5 becomes 2, and 0 becomes infinity.
long double prototype_frequency(const Design& d, long double f)
{
    const long double omega = bilinear_frequency(d, f);
    if (!is_inverted(d))
        return omega;
    return omega == 0 ? std::numeric_limits<long double>::infinity() : 1 / omega;
}
