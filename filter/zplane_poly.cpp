// The completing zeros, the denominator and numerator polynomials, and their
// values at the reference point where the gain is normalised.

#include <cmath>
#include <cstdio>
#include <numbers>

#include "steps.h"

using std::numbers::pi;

namespace {

void append_zero(design& d, double re)
{
    if (d.zcount >= STORE_SIZE)
        throw storage_too_small{};
    d.zroots[d.zcount++] = dcomplex{re, 0.0};
}

// Numerator and denominator get the same degree: the missing zeros go to the
// Nyquist frequency (z = -1) for low pass, to 0 Hz (z = 1) for high pass, to
// both in turn for band pass; the elliptic kind adds its one missing zero
// (or pair) without comment.
void add_completing_zeros(design& d)
{
    const bool announce = d.kind != ELLIPTIC;
    const bool at_nyquist = d.kind == ELLIPTIC || d.shape != HIGH_PASS;
    const bool at_zero = d.kind == ELLIPTIC ? band_shape(d)
                                            : d.shape == BAND_PASS || d.shape == HIGH_PASS;
    while (d.zcount < 2 * d.zord) {
        if (at_nyquist) {
            if (announce)
                std::printf("adding zero at Nyquist frequency\n");
            append_zero(d, -1.0);
        }
        if (at_zero) {
            if (announce)
                std::printf("adding zero at 0 Hz\n");
            append_zero(d, 1.0);
        }
    }
}

// Multiplies out prod(z - root) over count roots into coef (the coefficient
// of z^(count - i) in coef[i]), one factor at a time; the imaginary parts,
// which cancel between conjugates, collect in coef_im.
void expand(const dcomplex* roots, int count, double* coef)
{
    double coef_im[STORE_SIZE + 1] = {};
    coef[0] = 1.0;
    for (int i = 1; i <= count; ++i)
        coef[i] = 0.0;
    for (int j = 0; j < count; ++j) {
        const double re = roots[j].r;
        const double im = roots[j].i;
        for (int l = j; l >= 0; --l) {
            coef[l + 1] = (coef_im[l] * im - coef[l] * re) + coef[l + 1];
            coef_im[l + 1] = coef_im[l + 1] - (coef_im[l] * re + coef[l] * im);
        }
    }
}

// The values of the two polynomials at the reference point: z = 1 for low
// pass and band stop, z = -1 for high pass, the band centre exp(j w0) for
// band pass, where each value is turned by exp(-j mh w0), mh = zord / 2, so
// that both are real up to rounding and keep the sign of the expanded sums
// (the real part for even mh, minus the imaginary part for odd mh). They are
// taken from the factored form: summing the expanded coefficients cancels
// catastrophically when the roots crowd near the reference point.
void reference_values(design& d)
{
    dcomplex x = {d.shape == HIGH_PASS ? -1.0 : 1.0, 0.0};
    dcomplex turn = {1.0, 0.0};
    int mh = 0;
    if (d.shape == BAND_PASS) {
        const double w0 = pi / 2 - std::asin(d.cgam);
        x = dcomplex{std::cos(w0), std::sin(w0)};
        mh = d.zord / 2;
        turn = dcomplex{std::cos(mh * w0), -std::sin(mh * w0)};
    }
    dcomplex a = root_product(d.zroots + d.zord, d.zord, x);
    dcomplex p = root_product(d.zroots, d.zord, x);
    cmul(&turn, &a, &a);
    cmul(&turn, &p, &p);
    const bool odd = mh % 2 != 0;
    d.an = odd ? -a.i : a.r;
    d.pn = odd ? -p.i : p.r;
}

}  // namespace

dcomplex root_product(const dcomplex* roots, int count, dcomplex x)
{
    dcomplex p = {1.0, 0.0};
    for (int j = 0; j < count; ++j) {
        dcomplex t;
        csub(&roots[j], &x, &t);
        cmul(&t, &p, &p);
    }
    return p;
}

void zplane_poly(design& d)
{
    add_completing_zeros(d);
    std::printf("order = %d\n", d.zord);
    expand(d.zroots, d.zord, d.den);
    expand(d.zroots + d.zord, d.zord, d.num);
    reference_values(d);
}
