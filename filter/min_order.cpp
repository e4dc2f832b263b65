// Minimum orders from the degree equations. With the stop edge at the
// prototype frequency wr (pass-band edge at 1) and A = 10^(atten/10) - 1:
//   Butterworth  |H|^-2 = 1 + wr^2n                 n >= ln A / (2 ln wr)
//   Chebyshev    |H|^-2 = 1 + eps^2 T_n(wr)^2       n >= acosh(sqrt(A) / eps) / acosh wr
//   elliptic     |H|^-2 = 1 + eps^2 / k1^2          n >= K(k) K'(k1) / (K'(k) K(k1)),
//                k = 1 / wr, k1 = eps / sqrt(A): the degree equation
//                n K'(k) / K(k) = K'(k1) / K(k1), whose k1 at a whole n
//                comes from the nome exp(-pi n K'(k) / K(k)).
// Each attenuation is formed from logarithms, so that high orders, whose
// |H|^-2 leaves the double range, still compare.

#include "min_order.h"

#include <cmath>
#include <numbers>

#include "elliptic_functions.h"
#include "steps.h"

using std::numbers::pi;

namespace {

// 10 log10(1 + e^x), for x of any size.
double db_of_log(double x)
{
    const double ln1p = x > 30.0 ? x + std::log1p(std::exp(-x)) : std::log1p(std::exp(x));
    return 10.0 / std::numbers::ln10 * ln1p;
}

// eps^2 of the rippling kinds, as their prototypes use it.
double ripple_factor_squared(const design& d)
{
    return d.kind == CHEBYSHEV ? (1.0 + d.cheb_e) * (d.cheb_e - 1.0) : d.eps * d.eps;
}

// ln cosh x for x >= 0 without overflow.
double log_cosh(double x) { return x + std::log1p(std::exp(-2.0 * x)) - std::numbers::ln2; }

// The attenuation in dB that order n reaches at the prototype frequency wr.
double attenuation_db(const design& d, int n, double wr)
{
    if (d.kind == BUTTERWORTH)
        return db_of_log(2.0 * n * std::log(wr));
    const double eps2 = ripple_factor_squared(d);
    if (d.kind == CHEBYSHEV)
        return db_of_log(std::log(eps2) + 2.0 * log_cosh(n * std::acosh(wr)));
    const double m = 1.0 / (wr * wr);
    const double ln_q = -(ellpk(m) / ellpk(1.0 - m) * n * pi);
    // Below 1e-30 the nome series is 4 sqrt(q) to double precision.
    const double ln_k1_squared = ln_q < std::log(1e-30) ? std::log(16.0) + ln_q
                                                         : 2.0 * std::log(nome_modulus(std::exp(ln_q)));
    return db_of_log(std::log(eps2) - ln_k1_squared);
}

// The order the degree equation asks for, before rounding up.
// ln_a is ln(10^(atten/10) - 1).
double exact_order(const design& d, double wr, double ln_a)
{
    if (d.kind == BUTTERWORTH)
        return ln_a / (2.0 * std::log(wr));
    const double eps2 = ripple_factor_squared(d);
    if (d.kind == CHEBYSHEV)
        return std::acosh(std::exp(0.5 * (ln_a - std::log(eps2)))) / std::acosh(wr);
    const double m = 1.0 / (wr * wr);
    const double m1 = std::exp(std::log(eps2) - ln_a);
    return ellpk(1.0 - m) * ellpk(m1) / (ellpk(m) * ellpk(1.0 - m1));
}

}  // namespace

order_choice minimum_order(design& d, double stop_edge, double attenuation_db_required)
{
    d.f3 = stop_edge;
    const double wr = stop_band_ratio(d);
    if (d.kind != BUTTERWORTH)
        require(attenuation_db_required > d.ripple_db, "the stop-band attenuation must exceed the pass-band ripple");
    const double ln_a = std::log(std::expm1(attenuation_db_required * std::numbers::ln10 / 10.0));
    const double exact = std::isfinite(ln_a) ? exact_order(d, wr, ln_a) : HUGE_VAL;
    // Beyond the arrays the design refuses any order; one above them says so.
    if (!(exact <= STORE_SIZE))
        return {STORE_SIZE + 1, 0.0, 0.0};
    int n = exact < 1.0 ? 1 : static_cast<int>(std::ceil(exact));
    // The rounding of the degree equation may leave the order one off; the
    // attenuations decide.
    while (n > 1 && attenuation_db(d, n - 1, wr) >= attenuation_db_required)
        --n;
    while (n <= STORE_SIZE && attenuation_db(d, n, wr) < attenuation_db_required)
        ++n;
    return {n, attenuation_db(d, n, wr), n > 1 ? attenuation_db(d, n - 1, wr) : 0.0};
}
