// The design steps, in the order a cycle calls them. Each reads and writes
// the design state, prints its part of the report, and may end the cycle by
// throwing specification_error or storage_too_small.
#pragma once

#include <functional>

#include "design.h"

// Elliptic only: the stop-band edge (derived from the attenuation when one was
// asked for), its check against the pass band, the normalised stop-band
// ratio wr and the printed band edges.
void ellip_stopband(design& d);
// The normalised frequency of the stop edge f3 in the low-pass prototype
// (pass-band edge at 1, stop edge above it, also for the inverted shapes);
// a specification error unless f3 lies in the stop band, below half the
// sampling frequency.
double stop_band_ratio(const design& d);
// The frequencies in Hz where the prototype, not inverted, has the
// normalised frequency edge: one for low and high pass (lower = upper), the
// pair around the band centre for the band shapes.
void edge_frequencies(const design& d, double edge, double* lower, double* upper);
// Elliptic only: the moduli, complete integrals and pole offset u0, with the
// printed attenuation and consistency checks.
void ellip_params(design& d);

// The analog low-pass prototype, inverted for high pass and band stop, and
// its printed listing.
void splane_roots(design& d);

// The z-plane images of the prototype's poles and zeros.
void zplane_map(design& d);
// The completing zeros, the two polynomials and their values at the
// reference point.
void zplane_poly(design& d);
// prod(x - root) over count roots: the value of the monic polynomial with
// those roots at x.
dcomplex root_product(const dcomplex* roots, int count, dcomplex x);
// The gain factor, the coefficient table, and each root with its quadratic
// factor.
void print_coefs(design& d);
// The lines of one root's factor; pole is true for a pole, false for a zero.
void quad_factor(const design& d, double re, double im, bool pole);

// |g * prod(x - zero) / prod(x - pole)| at x = exp(j 2 pi f / fs).
double response_at(const design& d, double f, double g);
// Calls row with each of the 21 frequencies of the response table, from 0 Hz
// to the Nyquist frequency, and the magnitude in dB there.
inline constexpr int RESPONSE_ROWS = 21;
void response_rows(const design& d, const std::function<void(double f, double db)>& row);
// Prints the rows.
void response_table(const design& d);
