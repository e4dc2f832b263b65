// The elliptic stop band and the elliptic parameters, with the normalised
// stop-band ratio and the band-edge frequencies that the minimum order and
// the plot share.

#include <cmath>
#include <cstdio>
#include <numbers>

#include "elliptic_functions.h"
#include "format.h"
#include "steps.h"

using std::numbers::pi;

namespace {

// The modulus of the nome q; the theta series behind it only ends for
// 0 <= q < 1, which a nome from a meaningful design always satisfies.
double modulus_of_nome(double q)
{
    require(q >= 0.0 && q < 1.0, "the elliptic moduli of these edges are out of range");
    return nome_modulus(q);
}

// The stop edge at which an elliptic filter of this order and ripple reaches
// the attenuation -stop_entry dB: the degree equation gives the selectivity
// modulus from the discrimination modulus eps / sqrt(A - 1), and the
// normalised stop-band ratio is mapped back through the frequency transform.
// An attenuation that does not exceed the ripple has no such edge.
void stop_edge_from_attenuation(design& d)
{
    const double A = std::exp(-d.stop_entry / d.db_factor);
    const double t = d.eps / std::sqrt(A - 1.0);
    const double m1 = t * t;
    require(m1 < 1.0, "the stop-band attenuation must exceed the pass-band ripple");
    const double Kk1 = ellpk(1.0 - m1);
    const double Kpk1 = ellpk(m1);
    const double q = std::exp(-(pi / (Kk1 * d.order)) * Kpk1);
    const double k = modulus_of_nome(q);
    const double wr = inverted_shape(d) ? k : 1.0 / k;
    if (!band_shape(d)) {
        d.f3 = std::atan(d.wc * wr) / pi * d.fs;
    } else {
        const double a = (d.wc * wr) * (d.wc * wr);
        const double x = (std::sqrt((1.0 - d.cgam * d.cgam + a) * a) + d.cgam) / (a + 1.0);
        d.f3 = (pi / 2 - std::asin(x)) / (2 * pi) * d.fs;
    }
}

// The stop edge must lie beyond the pass band on the side the shape has its
// stop band.
bool stop_edge_in_stop_band(const design& d)
{
    switch (d.shape) {
    case LOW_PASS:
        return d.f3 > d.f2;
    case BAND_PASS:
        return d.f3 > d.f2 || d.f3 < d.f1;
    case HIGH_PASS:
        return d.f3 < d.f2;
    default:
        return d.f1 < d.f3 && d.f3 < d.f2;
    }
}

// Prints the edges in Hz of the normalised pass-band edge 1 and of the stop
// edge.
void print_band_edges(const design& d)
{
    const double stop = inverted_shape(d) ? 1.0 / d.wr : d.wr;
    const double edges[2] = {1.0, stop};
    const char* const names[2] = {"pass", "stop"};
    for (int i = 0; i < 2; ++i) {
        double lower = 0.0, upper = 0.0;
        edge_frequencies(d, edges[i], &lower, &upper);
        if (!band_shape(d)) {
            std::printf("%s band %s\n", names[i], sci(upper, 9).c_str());
            continue;
        }
        const std::string upper_text = sci(upper, 9);
        const std::string lower_text = sci(lower, 9);
        std::printf("%s band %s %s\n", names[i], lower_text.c_str(), upper_text.c_str());
    }
}

}  // namespace

double stop_band_ratio(const design& d)
{
    require(stop_edge_in_stop_band(d), "the stop-band edge must lie beyond the pass band");
    const double a3 = d.f3 / d.fs * pi;
    const double c3 = std::cos(a3);
    const double s3 = std::sin(a3);
    double wr = 0.0;
    if (!band_shape(d)) {
        wr = s3 / (d.wc * c3);
    } else {
        const double cos2 = c3 * c3 - s3 * s3;
        const double sin2 = 2.0 * c3 * s3;
        wr = (d.cgam - cos2) / (sin2 * d.wc);
    }
    if (inverted_shape(d))
        wr = 1.0 / wr;
    if (wr < 0)
        wr = -wr;
    // A stop edge that the transform folds back into the pass band (above
    // the Nyquist frequency, say) leaves no selectivity modulus below 1.
    require(std::isfinite(wr) && wr > 1.0,
            "the stop-band edge must lie beyond the pass band, below half the sampling frequency");
    return wr;
}

// For the band shapes the two frequencies on either side of the band centre
// that share one normalised value.
void edge_frequencies(const design& d, double edge, double* lower, double* upper)
{
    const double v = edge * d.wc;
    if (!band_shape(d)) {
        *lower = std::atan(v) / pi * d.fs;
        *upper = *lower;
        return;
    }
    const double a1 = std::atan(v);
    const double b1 = std::atan2(std::sqrt(v * v - d.cgam * d.cgam + 1.0), d.cgam);
    *upper = (b1 + a1) / pi * d.nyquist;
    *lower = (b1 - a1) / pi * d.nyquist;
}

void ellip_stopband(design& d)
{
    if (d.stop_entry > 0.0)
        d.f3 = d.stop_entry;
    else
        stop_edge_from_attenuation(d);
    d.wr = stop_band_ratio(d);
    print_band_edges(d);
}

// The degree equation n K'(k)/K(k) = K'(k1)/K(k1), solved for the
// discrimination modulus k1 through its nome, gives the attenuation the
// design reaches; u0 = K/(n K1) F(atan(1/eps) | 1 - k1^2) places the poles.
void ellip_params(design& d)
{
    d.k = 1.0 / d.wr;
    d.m = d.k * d.k;
    d.cscale = 1.0;
    d.Kk = ellpk(1.0 - d.m);
    const double Kpk = ellpk(d.m);
    const double q = std::exp(-(Kpk / d.Kk * d.order * pi));
    const double k1 = modulus_of_nome(q);
    const double a = d.eps / k1;
    d.dbdown = std::log(a * a + 1.0) / std::log(10.0) * 10.0;
    std::printf("dbdown %s\n", sci(d.dbdown, 9).c_str());
    const std::string theta = sci(std::asin(d.k) / pi * 180.0, 9);
    const std::string rho = sci(std::sqrt(1.0 - 1.0 / (d.eps * d.eps + 1.0)), 9);
    std::printf("theta %s, rho %s\n", theta.c_str(), rho.c_str());
    const double m1 = k1 * k1;
    const double m1p = 1.0 - m1;
    const double Kk1 = ellpk(m1p);
    const double Kpk1 = ellpk(m1);
    std::printf("consistency check: n= %s\n", sci(d.Kk / (Kpk * Kk1) * Kpk1, 14).c_str());
    const double phi = std::atan(1.0 / d.eps);
    const double u = ellik(phi, m1p);
    const std::string phi_text = sci(phi, 7, 0, 'e');
    const std::string m_text = sci(m1p, 7, 0, 'e');
    const std::string u_text = sci(u, 7, 0, 'e');
    std::printf("phi %s m %s u %s\n", phi_text.c_str(), m_text.c_str(), u_text.c_str());
    double sn = 0.0, cn = 0.0, dn = 0.0, ph = 0.0;
    ellpj(u, m1p, &sn, &cn, &dn, &ph);
    const std::string ratio = sci(sn / cn, 9);
    const std::string inverse = sci(1.0 / d.eps, 9);
    std::printf("consistency check: sn/cn = %s = %s = 1/eps\n", ratio.c_str(), inverse.c_str());
    d.u0 = d.Kk / (Kk1 * d.order) * u;
}
