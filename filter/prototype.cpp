// The analog prototype: poles and zeros of the normalised low-pass filter of
// each kind, inverted for the high-pass and band-stop shapes.

#include <cmath>
#include <cstdio>
#include <numbers>

#include "elliptic_functions.h"
#include "format.h"
#include "steps.h"

using std::numbers::pi;

namespace {

void set_root(design& d, int j, double re, double im)
{
    d.splane[2 * j] = re;
    d.splane[2 * j + 1] = im;
}

// Poles on an ellipse with semi-axes sh (real) and ch (imaginary), at the
// Butterworth angles: odd orders start on the real axis, even orders half a
// step above it.
void ellipse_poles(design& d, double sh, double ch)
{
    double theta = d.n % 2 ? 0.0 : pi / (d.n * 2.0);
    for (int i = 0; i < d.np; ++i) {
        set_root(d, i, -(std::cos(theta) * sh), std::sin(theta) * ch);
        theta = pi / d.n + theta;
    }
}

// The Chebyshev poles: the Butterworth circle squeezed into an ellipse with
// semi-axes sinh and cosh of asinh(1/eps)/n.
void chebyshev_poles(design& d)
{
    const double eps = std::sqrt((1.0 + d.cheb_e) * (d.cheb_e - 1.0));
    double y = (1.0 + d.cheb_e) / eps;
    y = std::pow(y, 1.0 / d.order);
    const double ch = (1.0 / y + y) * 0.5;
    const double sh = (y - 1.0 / y) * 0.5;
    ellipse_poles(d, sh, ch);
}

// s -> 1/s maps the low-pass prototype onto the high-pass one; a root goes
// to the inverse of its conjugate, which keeps it in the upper half plane.
void invert_roots(design& d, int count)
{
    for (int j = 0; j < count; ++j) {
        const double re = d.splane[2 * j];
        const double im = d.splane[2 * j + 1];
        const double dd = im * im + re * re;
        set_root(d, j, re / dd, im / dd);
    }
}

// The elliptic zeros at j/(k sn((n - 1 - 2i) K/n)) and the poles from the
// addition formula for sn(K (n - 1 - 2i)/n + j u0).
void elliptic_roots(design& d)
{
    d.nz = d.n / 2;
    double sn1 = 0.0, cn1 = 0.0, dn1 = 0.0, ph = 0.0;
    ellpj(d.u0, 1.0 - d.m, &sn1, &cn1, &dn1, &ph);
    for (int i = 0; i < d.nz; ++i) {
        const double a = d.n - 1 - 2 * i;
        const double b = a * d.Kk / d.order;
        double sn = 0.0, cn = 0.0, dn = 0.0;
        ellpj(b, d.m, &sn, &cn, &dn, &ph);
        set_root(d, d.np + i, 0.0, d.cscale / (d.k * sn));
    }
    for (int i = 0; i < d.np; ++i) {
        const double a = d.n - 1 - 2 * i;
        const double b = a / d.order * d.Kk;
        double sn = 0.0, cn = 0.0, dn = 0.0;
        ellpj(b, d.m, &sn, &cn, &dn, &ph);
        const double t = d.k * sn1 * sn;
        const double r = t * t + cn1 * cn1;
        const double c = d.cscale / r;
        set_root(d, i, -(c * cn1 * dn * sn1 * cn), c * dn1 * sn);
    }
    if (inverted_shape(d)) {
        invert_roots(d, d.np + d.nz);
        // The inverted prototype has as many zeros as poles: the missing
        // ones are at the origin (the array is zero beyond the roots).
        d.nz = d.np;
    }
}

void print_listing(const design& d)
{
    std::printf("s plane poles:\n");
    for (int j = 0; j < d.np + d.nz; ++j) {
        const std::string re = sci(d.splane[2 * j], 9);
        const std::string im = sci(d.splane[2 * j + 1], 9);
        std::printf("%s %s\n", re.c_str(), im.c_str());
        if (j == d.np - 1)
            std::printf("s plane zeros:\n");
    }
}

}  // namespace

void splane_roots(design& d)
{
    for (double& part : d.splane)
        part = 0.0;
    d.np = static_cast<int16_t>((d.n + 1) / 2);
    d.nz = 0;
    if (d.kind == ELLIPTIC) {
        elliptic_roots(d);
    } else {
        if (d.kind == BUTTERWORTH)
            ellipse_poles(d, 1.0, 1.0);
        else
            chebyshev_poles(d);
        if (inverted_shape(d)) {
            invert_roots(d, d.np);
            // Zeros at the origin: np of the high pass, and n/2 more of the
            // band stop (the arrays are zero already).
            d.nz = d.np;
            if (d.shape == BAND_STOP)
                d.nz = static_cast<int16_t>(d.n / 2 + d.nz);
        }
    }
    print_listing(d);
}
