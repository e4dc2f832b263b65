// The design steps, in the order a cycle calls them. Each reads and writes
// the design state, prints its part of the report, and may end the cycle by
// throwing specification_error or storage_too_small.
#pragma once

#include "design.h"

// Elliptic only: the stop-band edge (derived from the attenuation when one was
// asked for), its check against the pass band, the normalised stop-band
// ratio wr and the printed band edges.
void ellip_stopband(design& d);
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
// The magnitude in dB at 21 frequencies from 0 Hz to the Nyquist frequency.
void response_table(const design& d);
