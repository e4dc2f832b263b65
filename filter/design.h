// The design state of the filter designer: the answers of the dialogue, the
// quantities derived from them, and the storage arrays that the design steps
// fill. Every answer becomes the default of the next cycle.
#pragma once

#include <cmath>
#include <cstdint>

#include "dcomplex.h"

inline constexpr int STORE_SIZE = 50;

enum filter_kind : int { BUTTERWORTH = 1, CHEBYSHEV = 2, ELLIPTIC = 3 };
enum filter_shape : int { LOW_PASS = 1, BAND_PASS = 2, HIGH_PASS = 3, BAND_STOP = 4 };

struct design {
    // Entered values, with the values offered in the first cycle.
    int kind = BUTTERWORTH;
    int shape = LOW_PASS;
    double order = 8.0;  // as entered; the integer order n once accepted
    int16_t n = 8;
    double ripple_db = 0.5;
    double fs = 10000.0;
    double f2 = 2000.0;  // pass-band edge; the upper one after ordering
    double f1 = 1500.0;  // other pass-band edge; 0 for low and high pass
    double stop_entry = -40.0;  // > 0: stop edge in Hz; <= 0: minus the attenuation in dB
    double f3 = 2400.0;         // elliptic stop edge used by the design

    // Derived values.
    double db_factor = 10.0 / std::log(10.0);
    double nyquist = 0.0;
    double wc = 0.0;  // tan(pi bw / fs), bw the pass-band width: the bilinear scale
    double cscale = 0.0;
    double cgam = 0.0;  // cosine of the band centre angle
    double band_c = 0.0;
    double gain_scale = 1.0;
    double cheb_e = 0.0;  // 10^(ripple / 20)
    double eps = 0.0;     // elliptic ripple factor

    // Elliptic stop band and parameters.
    double wr = 0.0;  // normalised stop-band ratio, pass-band edge at 1
    double k = 0.0, m = 0.0, Kk = 0.0;  // selectivity modulus, its parameter, K(m)
    double u0 = 0.0;                    // places the poles
    double dbdown = 0.0;                // the stop-band attenuation reached, dB

    // The analog prototype: np poles, then nz zeros, as (real, imaginary)
    // pairs; of each conjugate pair only the upper member.
    int16_t np = 0;
    int16_t nz = 0;
    double splane[STORE_SIZE] = {};

    // The digital filter: zord poles, then zord zeros, conjugates included;
    // zcount roots are stored.
    int16_t zord = 0;
    int zcount = 0;
    dcomplex zroots[STORE_SIZE] = {};
    double den[STORE_SIZE] = {};
    double num[STORE_SIZE] = {};
    double an = 0.0;  // numerator at the reference point
    double pn = 0.0;  // denominator at the reference point
    double gain = 0.0;
};

// Thrown by a check or a design step to end the cycle with "? Specification
// error"; the reason says which requirement failed, for the command line.
struct specification_error {
    const char* reason;
};
// Thrown by a design step that would store beyond the arrays; the cycle ends
// with "Cannot continue, storage arrays too small".
struct storage_too_small {};

// Ends the cycle with a specification error unless the condition holds.
inline void require(bool condition, const char* reason)
{
    if (!condition)
        throw specification_error{reason};
}

// The shapes designed through the band transform.
inline bool band_shape(const design& d) { return d.shape == BAND_PASS || d.shape == BAND_STOP; }

// The shapes whose low-pass prototype is inverted (s -> 1/s).
inline bool inverted_shape(const design& d) { return d.shape == HIGH_PASS || d.shape == BAND_STOP; }
