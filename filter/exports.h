// The designed filter in the forms other tools read: second-order sections,
// zeros/poles/gain, numerator/denominator, and all of it in JSON. Every
// number carries 17 significant digits, so it reads back as the same double.
#pragma once

#include <string>

#include "design.h"
#include "min_order.h"

enum class output_format { report, sos, zpk, ba, json };

// What the design was asked to reach in its stop band, beyond the design
// state: for --order min the required attenuation and the order chosen.
struct stop_requirement {
    bool minimum_order = false;
    double attenuation_db = 0.0;
    order_choice choice = {0, 0.0, 0.0};
};

// The number as the exports print it: 17 significant digits.
std::string export_number(double value);

// One row "b0 b1 b2 a0 a1 a2" per section.
std::string sos_text(const design& d);
// z = [...]; p = [...]; k = ...; in the syntax that Python and
// MATLAB/Octave share (complex roots as re+imj).
std::string zpk_text(const design& d);
// b = [...]; a = [...]; likewise, coefficients of z^0, z^-1, ...
std::string ba_text(const design& d);
// The specification, the minimum-order choice, the zeros, poles and gain,
// the coefficients, the sections and the response table.
std::string json_text(const design& d, const stop_requirement& stop);

// The stop-band edges in Hz of a design that has a stop band (elliptic, or
// --order min): one for low and high pass, two for the band shapes. Returns
// how many.
int stop_edges(const design& d, const stop_requirement& stop, double edges[2]);

// The attenuation level of the stop band in dB, 0 when there is none: the
// one asked for, or for an elliptic design from a stop edge the one reached.
double stop_level_db(const design& d, const stop_requirement& stop);
