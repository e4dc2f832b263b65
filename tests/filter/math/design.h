// The filter designs that the checks run through filtdsgn, and what follows
// from a design's entries alone: its pass bands, its reference point and the
// level the filter must have there, and the frequency of the analog
// low-pass prototype that a digital frequency maps to.
#pragma once

#include <gtest/gtest.h>

#include <complex>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

using cplx = std::complex<long double>;

constexpr long double pi = 3.141592653589793238462643383279502884L;

enum class Kind { butterworth = 1, chebyshev = 2, elliptic = 3 };
enum class Shape { low_pass = 1, band_pass = 2, high_pass = 3, band_stop = 4 };

struct Design {
    const char* name;
    Kind kind;
    Shape shape;
    int order;
    double ripple_db;   // Chebyshev and elliptic
    double fs;
    double f2;          // pass-band edge
    double f1;          // other pass-band edge, band shapes only
    double stop_entry;  // elliptic: stop edge in Hz when > 0, else minus the attenuation in dB
};

struct Band {
    long double low, high;  // Hz
};

// The chosen designs: each kind with each shape in an odd and an even order,
// the lowest and high orders, and designs whose poles crowd near the
// reference point.
const std::vector<Design>& chosen_designs();

// Designs drawn at random with a fixed seed, for breadth: any kind, shape,
// order within the storage arrays, ripple, sampling frequency and edges.
const std::vector<Design>& swept_designs();

// The designs of some kinds only.
std::vector<Design> designs_of(const std::vector<Design>& designs, std::initializer_list<Kind> kinds);

// Test names and failure messages show the design's name.
std::string design_name(const testing::TestParamInfo<Design>& info);
void PrintTo(const Design& d, std::ostream* out);

// The answers to the dialogue's questions for one design, then the answer
// that ends the program.
std::string dialogue_input(const Design& d);

bool is_band(const Design& d);  // band pass or band stop

std::vector<Band> pass_bands(const Design& d);

// The point of the unit circle where the designer normalises the gain:
// z = 1 for low pass and band stop, z = -1 for high pass, the band centre
// for band pass.
cplx reference_point(const Design& d);

// |H| at the reference point: 1, or the bottom of the pass-band ripple for
// even-order Chebyshev and elliptic filters.
long double reference_level(const Design& d);

// The analog frequency that the bilinear transform, or its band form, maps
// to the digital frequency f in Hz, with the pass-band edges at 1 (and -1).
// It rises from 0 (or minus infinity for band shapes) at 0 Hz to infinity
// at the Nyquist frequency.
long double bilinear_frequency(const Design& d, long double f);

// The frequency of the normalised low-pass prototype (pass-band edge at 1):
// the bilinear frequency, inverted for high pass and band stop. Infinite
// where the map has a pole.
long double prototype_frequency(const Design& d, long double f);

// eps^2 = 10^(ripple/10) - 1, the pass-band ripple factor squared.
long double ripple_factor_squared(const Design& d);
