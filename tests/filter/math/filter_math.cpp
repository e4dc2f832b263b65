#include "filter_math.h"

#include <cmath>

namespace {

// Half a unit in the 14th significant digit of each printed part, taken
// relative to the root's size, and a few units of the designer's double
// arithmetic.
long double printed_root_error(cplx root)
{
    return 5e-14L * (std::fabs(root.real()) + std::fabs(root.imag())) + 1e-15L;
}

constexpr long double printed_gain_error = 5e-14L;

// Converges quadratically; the two means then settle within a few units of
// the last place of each other rather than on one value. With b = 0 it
// would never settle, so the steps are capped.
long double agm(long double a, long double b)
{
    for (int step = 0; step < 64 && std::fabs(a - b) > 1e-18L * a; ++step) {
        const long double next = (a + b) / 2;
        b = std::sqrt(a * b);
        a = next;
    }
    return a;
}

// K'(k) / K(k) = agm(1, k') / agm(1, k) for modulus k, with k' = sqrt(1 - k^2).
long double period_ratio(long double k)
{
    return agm(1, std::sqrt((1 - k) * (1 + k))) / agm(1, k);
}

}  // namespace

cplx transfer(const Report& r, cplx z)
{
    cplx h = r.gain;
    for (const cplx& zero : r.zeros)
        h *= z - zero;
    for (const cplx& pole : r.poles)
        h /= z - pole;
    return h;
}

// d|H| <= |H| sum(delta_p / |z - p|) over the poles
//       + |gain| sum(delta_z prod_{other zeros} |z - z'|) / prod |z - p|
//       + |H| times the gain's own printing error.
// The zero term is written without dividing by |z - zero|, so it stays
// finite on a zero.
long double transfer_error_bound(const Report& r, cplx z)
{
    long double pole_product = 1, pole_sum = 0;
    for (const cplx& pole : r.poles) {
        pole_product *= std::abs(z - pole);
        pole_sum += printed_root_error(pole) / std::abs(z - pole);
    }
    long double zero_term = 0, zero_product = 1;
    for (size_t i = 0; i < r.zeros.size(); ++i) {
        long double others = printed_root_error(r.zeros[i]);
        for (size_t j = 0; j < r.zeros.size(); ++j)
            if (j != i)
                others *= std::abs(z - r.zeros[j]);
        zero_term += others;
        zero_product *= std::abs(z - r.zeros[i]);
    }
    const long double gain = std::fabs(r.gain);
    const long double magnitude = gain * zero_product / pole_product;
    return magnitude * (pole_sum + printed_gain_error) + gain * zero_term / pole_product;
}

cplx unit_circle(const Design& d, long double f)
{
    return std::polar(1.0L, 2 * pi * f / d.fs);
}

long double response(const Report& r, const Design& d, long double f)
{
    return std::abs(transfer(r, unit_circle(d, f)));
}

long double response_tolerance_db(const Report& r, const Design& d, long double f)
{
    const cplx z = unit_circle(d, f);
    return 1e-6L + db(1 + 2 * transfer_error_bound(r, z) / std::abs(transfer(r, z)));
}

std::vector<long double> expand(const std::vector<cplx>& roots)
{
    std::vector<cplx> c(roots.size() + 1);
    c[0] = 1;
    for (size_t j = 0; j < roots.size(); ++j)
        for (size_t l = j + 1; l > 0; --l)
            c[l] -= roots[j] * c[l - 1];
    std::vector<long double> real(c.size());
    for (size_t l = 0; l < c.size(); ++l)
        real[l] = c[l].real();
    return real;
}

std::vector<long double> expansion_scale(const std::vector<cplx>& roots)
{
    std::vector<long double> s(roots.size() + 1);
    s[0] = 1;
    for (size_t j = 0; j < roots.size(); ++j)
        for (size_t l = j + 1; l > 0; --l)
            s[l] += std::abs(roots[j]) * s[l - 1];
    return s;
}

// Butterworth: |H|^2 = 1 / (1 + W^2n); Chebyshev: |H|^2 = 1 / (1 + eps^2 T_n(W)^2),
// W the prototype frequency.
long double closed_form_magnitude(const Design& d, long double f)
{
    const long double w = std::fabs(prototype_frequency(d, f));
    if (std::isinf(w))
        return 0;
    if (d.kind == Kind::butterworth)
        return 1 / std::sqrt(1 + std::pow(w, 2 * d.order));
    const long double t = w <= 1 ? std::cos(d.order * std::acos(w)) : std::cosh(d.order * std::acosh(w));
    return 1 / std::sqrt(1 + ripple_factor_squared(d) * t * t);
}

long double elliptic_attenuation_db(int n, long double eps2, long double wr)
{
    const long double target = n * period_ratio(1 / wr);
    // period_ratio falls as k1 grows; bisect on ln k1.
    long double low = -11000, high = 0;
    for (int i = 0; i < 200; ++i) {
        const long double mid = (low + high) / 2;
        (period_ratio(std::exp(mid)) > target ? low : high) = mid;
    }
    const long double k1 = std::exp((low + high) / 2);
    return 10 * std::log10(1 + eps2 / (k1 * k1));
}

namespace {

// Golden-section search for the extremum of level in [a, b], which holds
// exactly one.
Extremum refine(const std::function<long double(long double)>& level, long double a, long double b, bool maximum)
{
    const long double ratio = (std::sqrt(5.0L) - 1) / 2;
    const auto better = [&](long double x, long double y) { return maximum ? level(x) > level(y) : level(x) < level(y); };
    long double c = b - ratio * (b - a), e = a + ratio * (b - a);
    for (int i = 0; i < 100 && b - a > 1e-12L * (1 + std::fabs(b)); ++i) {
        if (better(c, e))
            b = e;
        else
            a = c;
        c = b - ratio * (b - a);
        e = a + ratio * (b - a);
    }
    const long double f = (a + b) / 2;
    return {f, level(f), maximum, true};
}

}  // namespace

std::vector<Extremum> band_extrema(const std::function<long double(long double)>& level, Band band, int steps)
{
    std::vector<long double> f(steps + 1), v(steps + 1);
    for (int i = 0; i <= steps; ++i) {
        f[i] = band.low + (band.high - band.low) * i / steps;
        v[i] = level(f[i]);
    }
    std::vector<Extremum> found;
    found.push_back({f[0], v[0], v[0] >= v[1], false});
    for (int i = 1; i < steps; ++i) {
        if (v[i] > v[i - 1] && v[i] >= v[i + 1])
            found.push_back(refine(level, f[i - 1], f[i + 1], true));
        else if (v[i] < v[i - 1] && v[i] <= v[i + 1])
            found.push_back(refine(level, f[i - 1], f[i + 1], false));
    }
    found.push_back({f[steps], v[steps], v[steps] >= v[steps - 1], false});
    return found;
}
