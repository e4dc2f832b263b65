// Filter mathematics computed in the tests themselves, in long double, for
// checking filtdsgn's report: the transfer function evaluated from the
// printed roots and gain, the coefficients expanded from the printed roots,
// the closed-form Butterworth and Chebyshev magnitudes, and the elliptic
// attenuation from the degree equation.
#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "design.h"
#include "report.h"

// H(z) = gain * prod(z - zero) / prod(z - pole) from the printed report.
cplx transfer(const Report& r, cplx z);

// How far |H(z)| of the designer's own roots and gain can lie from
// transfer(r, z): the first-order effect of printing each root and the gain
// to 14 significant digits and of the double arithmetic that made them.
// It grows as roots come near z.
long double transfer_error_bound(const Report& r, cplx z);

// The point of the unit circle for the frequency f in Hz.
cplx unit_circle(const Design& d, long double f);

// |H| at the frequency f in Hz.
long double response(const Report& r, const Design& d, long double f);

inline long double db(long double magnitude) { return 20 * std::log10(magnitude); }

// How far a level in dB read from the printed roots may lie from the
// designer's own: far below 1e-6 dB in double precision, more where the
// response is sensitive to the printed roots' rounding.
long double response_tolerance_db(const Report& r, const Design& d, long double f);

// The coefficients of prod(1 - root z^-1), constant term first.
std::vector<long double> expand(const std::vector<cplx>& roots);

// The elementary symmetric sums of the roots' absolute values: each one
// bounds how much a coefficient of expand() can move when every root moves
// by a small relative amount.
std::vector<long double> expansion_scale(const std::vector<cplx>& roots);

// The exact magnitude of a Butterworth or Chebyshev design at f in Hz.
long double closed_form_magnitude(const Design& d, long double f);

// The stop-band attenuation in dB that an elliptic prototype of order n and
// ripple factor eps^2 reaches from the stop-band frequency wr (pass-band edge
// at 1) on: solves the degree equation K'(k1)/K(k1) = n K'(k)/K(k), k = 1/wr,
// for the discrimination k1 by bisection with arithmetic-geometric means.
long double elliptic_attenuation_db(int n, long double eps2, long double wr);

struct Extremum {
    long double frequency;
    long double value;
    bool maximum;
    bool interior;  // false for the band's two ends
};

// The local maxima and minima of level(f) over the band: found on a grid of
// the given number of steps, each interior one refined by golden-section
// search, and the band's two ends.
std::vector<Extremum> band_extrema(const std::function<long double(long double)>& level, Band band, int steps);
