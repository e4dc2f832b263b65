// The gain factor, the coefficient table, and every root with its quadratic
// factor.

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "format.h"
#include "steps.h"

using std::numbers::pi;

namespace {

// 1 / x, where a zero gain of a factor is an unbounded gain of its inverse.
double reciprocal(double x) { return x == 0.0 ? DBL_MAX : 1.0 / x; }

void print_root(const design& d, const char* label, const dcomplex& z, bool pole)
{
    if (z.i < 0.0)
        return;
    const std::string re = sci(z.r, 13, 23);
    const std::string im = sci(z.i, 13, 23);
    std::printf("%s  %s %s\n", label, re.c_str(), im.c_str());
    quad_factor(d, z.r, z.i, pole);
}

}  // namespace

// The gain makes the filter's level at the reference point 1 / gain_scale:
// 0 dB, or the bottom of the ripple for the even orders of the rippling
// kinds. A Butterworth or Chebyshev numerator that vanishes there leaves the
// gain at 1.
void print_coefs(design& d)
{
    d.gain = d.pn / (d.gain_scale * d.an);
    if (d.kind != ELLIPTIC && d.an == 0.0)
        d.gain = 1.0;
    std::printf("constant gain factor %s\n", sci(d.gain, 13, 23).c_str());
    for (int j = 0; j <= d.zord; ++j)
        d.num[j] = d.gain * d.num[j];
    std::printf("z plane Denominator      Numerator\n");
    for (int j = 0; j <= d.zord; ++j) {
        const std::string den = sci(d.den[j], 9, 17);
        const std::string num = sci(d.num[j], 9, 17);
        std::printf("%2d %s %s\n", j, den.c_str(), num.c_str());
    }
    std::printf("poles and zeros with corresponding quadratic factors\n");
    for (int j = 0; j < d.zord; ++j) {
        print_root(d, "pole", d.zroots[j], true);
        print_root(d, "zero", d.zroots[d.zord + j], false);
    }
}

// A complex root r gives the factor z^2 - 2 Re(r) z + |r|^2, a real one the
// factor z - r. Printed with the frequency of the root's angle, the factor's
// magnitude on the unit circle at that angle, and its value at z = 1 (for a
// pole, the gains of 1 / factor).
void quad_factor(const design& d, double re, double im, bool pole)
{
    double b1 = 0.0;
    double b2 = 0.0;
    if (im > 1e-16) {
        b1 = -2.0 * re;
        b2 = im * im + re * re;
    } else {
        b1 = -re;
    }
    const std::string b2_text = sci(b2, 13, 23);
    const std::string b1_text = sci(b1, 13, 23);
    double f0 = 0.0;
    double g = 0.0;
    double dc = 0.0;
    if (b2 != 0.0) {
        const double t = std::sqrt(b2);
        f0 = (pi / 2 - std::asin(-(b1 / (t * 2.0)))) / (2 * pi) * d.fs;
        g = std::sqrt((t + 1.0) * (t + 1.0) - b1 * b1 / t) * (1.0 - t);
        dc = b2 + b1 + 1.0;
    } else {
        f0 = d.nyquist;
        g = 1.0 - b1;
        dc = b1 + 1.0;
    }
    if (pole) {
        g = reciprocal(g);
        dc = reciprocal(dc);
    }
    const std::string f0_text = sci(f0, 8, 16);
    const std::string g_text = sci(g, 4, 12);
    const std::string dc_text = sci(dc, 4, 12);
    std::printf("q. f.\nz**2 %s\nz**1 %s\n", b2_text.c_str(), b1_text.c_str());
    std::printf("f0 %s  gain %s  DC gain %s\n\n", f0_text.c_str(), g_text.c_str(), dc_text.c_str());
}
