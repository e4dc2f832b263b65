// The elliptic functions of the elliptic filter design, in double precision,
// each with its method, the source of its constants and its accuracy (the
// figures are the bounds that tests/filter/elliptic_functions_test.cpp holds
// them to, against independent long-double computations):
//
// polyeval     Horner's rule.
// ellpk        K(m) from the complementary parameter m1 = 1 - m as
//              P(m1) - ln(m1) Q(m1), P and Q of degree 10: the classic
//              Hastings form of the approximation (Abramowitz and Stegun
//              17.3.34 give it to degree 4), with the degree-10 coefficients
//              of the table below; P(0) = ln 4 and Q(0) = 1/2 are the exact
//              leading terms at the logarithmic singularity, and the P sum is
//              pi/2 = K(0). Within 4 units of 2^-52 (relative) of
//              pi / (2 AGM(1, sqrt(m1))) over 2^-53 < m1 <= 1; below 2^-53 the
//              leading terms ln 4 - ln(m1) / 2 alone are exact to double
//              precision.
// ellik        F(phi | m): phi reduced by multiples of pi/2 (each adding K),
//              the addition formula for steep amplitudes, then the descending
//              Landen transformation (arithmetic-geometric mean) to 2^-53.
//              Within 8 units of 2^-52 (relative) of std::ellint_1 in long
//              double (Carlson's symmetric forms).
// ellpj        sn, cn, dn and the amplitude: first-order expansions in m below
//              1e-9 and in 1 - m above 1 - 1e-10, the arithmetic-geometric
//              mean with the backward Landen recurrence between them. Inverts
//              ellik to 1e-13 absolute.
// nome_modulus k = 4 sqrt(q) (theta_2 / theta_3)^2 from the two theta series,
//              summed until their terms fall below 2^-53. Within 4 units of
//              2^-52 of k, times 1 / k'^2 (the condition of k in q).

#include "elliptic_functions.h"

#include <cfloat>
#include <cmath>
#include <numbers>

#include "core/numerr.h"

using std::numbers::pi;

namespace {

constexpr double UNIT_ROUNDOFF = 1.1102230246251565E-16;  // 2^-53
constexpr double C1 = 1.3862943611198906;  // ln 4

// K(1 - m1) = P(m1) - ln(m1) * Q(m1), highest power first.
constexpr double P[] = {
    1.3798286460627325E-4, 2.280257240058756E-3, 7.974040132204152E-3, 9.85821379021226E-3,
    6.874896874499499E-3,  6.189010336376876E-3, 8.790782739527438E-3, 1.4938044891680526E-2,
    3.08851465246712E-2,   9.657359028116902E-2, 1.3862943611198906,
};
constexpr double Q[] = {
    2.940789550485985E-5,  9.141847238659173E-4, 5.940583037531678E-3,  1.548505166497624E-2,
    2.3908960271592488E-2, 3.0120471522760404E-2, 3.7377431417382326E-2, 4.882803475709983E-2,
    7.031249969639575E-2,  1.2499999999987083E-1, 0.5,
};

}  // namespace

double polyeval(double x, const double* coef, int n)
{
    double y = coef[0];
    for (int i = 1; i <= n; ++i)
        y = y * x + coef[i];
    return y;
}

// The rational-logarithmic approximation holds down to m1 = 2^-53; below it
// the leading terms of the expansion at the singularity, ln 4 - ln(m1) / 2,
// are exact to double precision.
double ellpk(double m1)
{
    if (m1 < 0.0 || m1 > 1.0) {
        numerr("ellpk", 1);
        return 0.0;
    }
    if (m1 > UNIT_ROUNDOFF)
        return polyeval(m1, P, 10) - std::log(m1) * polyeval(m1, Q, 10);
    if (m1 == 0.0) {
        numerr("ellpk", 2);
        return DBL_MAX;
    }
    return C1 - 0.5 * std::log(m1);
}

// Reduces phi by multiples of pi/2 (each adding K), then takes the tangent
// of the amplitude. A steep amplitude (tan phi > 10) uses the addition
// formula F(phi) = K - F(atan(1 / (sqrt(1 - m) tan phi))) when that brings
// the amplitude down; otherwise the descending Landen transformation (the
// arithmetic-geometric mean) runs until c / a is below 2^-53, which takes a
// handful of steps for 0 < m < 1; the error is a few units of the last place.
double ellik(double phi, double m)
{
    if (m == 0.0)
        return phi;
    double a = 1.0 - m;
    if (a == 0.0) {
        if (std::fabs(phi) >= pi / 2) {
            numerr("ellik", 2);
            return DBL_MAX;
        }
        return std::log(std::tan((pi / 2 + phi) * 0.5));
    }
    // Whole multiples of pi/2, rounded up to an even count so that the
    // remaining amplitude lies within pi/2 of zero.
    double npio2 = std::floor(phi / (pi / 2));
    if (std::fmod(npio2, 2.0) != 0.0)
        npio2 = npio2 + 1;
    double K = 0.0;
    if (npio2 != 0.0) {
        K = ellpk(a);
        phi = phi - npio2 * (pi / 2);
    }
    const bool negative = phi < 0.0;
    if (negative)
        phi = -phi;
    double b = std::sqrt(a);
    double t = std::tan(phi);
    double temp = 0.0;
    if (std::fabs(t) > 10.0 && std::fabs(1.0 / (b * t)) < 10.0) {
        const double e = std::atan(1.0 / (b * t));
        if (npio2 == 0.0)
            K = ellpk(a);
        temp = K - ellik(e, m);
    } else {
        a = 1.0;
        double c = std::sqrt(m);
        double d = 1.0;    // 2^steps
        double mod = 0.0;  // whole half turns of the transformed amplitude
        while (std::fabs(c / a) > UNIT_ROUNDOFF) {
            temp = b / a;
            phi = (std::atan(t * temp) + mod * pi) + phi;
            mod = std::trunc((phi + pi / 2) / pi);
            t = ((1.0 + temp) / (1.0 - temp * t * t)) * t;
            c = (a - b) * 0.5;
            temp = std::sqrt(a * b);
            a = (a + b) * 0.5;
            b = temp;
            d = d + d;
        }
        temp = (std::atan(t) + mod * pi) / (d * a);
    }
    if (negative)
        temp = -temp;
    return npio2 * K + temp;
}

// Near m = 0 and m = 1 the first-order expansions in m and in 1 - m are
// exact to double precision. Between them the arithmetic-geometric mean runs
// forward until c / a is below 2^-53 (at most 8 steps are stored; more is
// reported as "ellpj" overflow and the 8th step is used), and the amplitude
// is then recovered by the backward recurrence of the descending Landen
// transformation.
int ellpj(double u, double m, double* sn, double* cn, double* dn, double* ph)
{
    if (m < 0.0 || m > 1.0) {
        numerr("ellpj", 1);
        *sn = 0.0;
        *cn = 0.0;
        *ph = 0.0;
        *dn = 0.0;
        return -1;
    }
    if (m < 1.0E-9) {
        const double t = std::sin(u);
        const double b = std::cos(u);
        const double ai = (u - b * t) * 0.25 * m;
        *sn = t - ai * b;
        *cn = b + ai * t;
        *ph = u - ai;
        *dn = 1.0 - 0.5 * m * t * t;
        return 0;
    }
    if (m >= 0.9999999999) {
        double ai = (1.0 - m) * 0.25;
        const double b = std::cosh(u);
        const double t = std::tanh(u);
        const double phi = 1.0 / b;
        const double twon = std::sinh(u) * b;
        *sn = (twon - u) * ai / (b * b) + t;
        *ph = 2.0 * std::atan(std::exp(u)) + (twon - u) * ai / b - pi / 2;
        ai = ai * phi * t;
        *cn = phi - ai * (twon - u);
        *dn = (twon + u) * ai + phi;
        return 0;
    }
    double a[9];
    double c[9];
    a[0] = 1.0;
    double b = std::sqrt(1.0 - m);
    c[0] = std::sqrt(m);
    double twon = 1.0;
    int i = 0;
    while (std::fabs(c[i] / a[i]) > UNIT_ROUNDOFF) {
        if (i > 7) {
            numerr("ellpj", 3);
            break;
        }
        const double ai = a[i];
        ++i;
        c[i] = (ai - b) * 0.5;
        const double t = std::sqrt(ai * b);
        a[i] = (ai + b) * 0.5;
        b = t;
        twon = twon * 2.0;
    }
    double phi = a[i] * u * twon;
    // m >= 1e-9 makes c[0] / a[0] larger than 2^-53, so i is at least 1 here.
    while (i > 0) {
        const double t = (c[i] / a[i]) * std::sin(phi);
        b = phi;
        phi = (std::asin(t) + phi) * 0.5;
        --i;
    }
    *sn = std::sin(phi);
    const double t = std::cos(phi);
    *cn = t;
    *dn = t / std::cos(phi - b);
    *ph = phi;
    return 0;
}

// k = 4 sqrt(q) (b / a)^2 with the theta series a = sum over all n of
// q^(n^2) and b = sum over n >= 0 of q^(n(n+1)), summed together until the
// latest term of each is below 2^-53 of its sum.
double nome_modulus(double q)
{
    double a = 1.0;
    double b = 1.0;
    double p = 1.0;
    double r = q;
    double t1 = 0.0;
    do {
        p = r * p;
        a = p * 2.0 + a;
        t1 = std::fabs(p / a);
        p = p * r;
        b = p + b;
        r = q * r;
        const double t2 = std::fabs(p / b);
        if (t2 > t1)
            t1 = t2;
    } while (t1 > UNIT_ROUNDOFF);
    a = b / a;
    return std::sqrt(q) * a * 4.0 * a;
}
