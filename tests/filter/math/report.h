// Runs filtdsgn on a scripted dialogue and reads back the report of its first
// design: the elliptic band edges and attenuation, the z-plane roots, the
// gain factor, the coefficient table and the response table.
#pragma once

#include <string>
#include <vector>

#include "design.h"

struct Run {
    std::string output;
    int status;  // the program's exit status, 124 if it ran for a minute, -1 if it did not exit
};

struct TableRow {
    long double frequency;
    long double db;
};

// The lines printed under one root: its factor z^2 + b1 z + b2 (z + b1 with
// b2 = 0 for a real root), the frequency of the root's angle and the
// factor's gains there and at DC (of 1 / factor for a pole).
struct QuadFactor {
    cplx root;
    bool pole;
    long double b2 = 0, b1 = 0, f0 = 0, gain = 0, dc_gain = 0;
};

struct Report {
    std::vector<long double> pass_band;  // elliptic "pass band" edges, Hz
    std::vector<long double> stop_band;  // elliptic "stop band" edges, Hz
    long double dbdown = 0;              // elliptic attenuation reached, dB
    int order = 0;                       // degree of the digital filter
    long double gain = 0;                // constant gain factor
    std::vector<long double> den, num;   // coefficients of z^-i, i = 0 to order
    std::vector<cplx> poles, zeros;      // every root, the unprinted conjugates restored
    std::vector<QuadFactor> factors;    // in the printed order
    std::vector<TableRow> table;
    std::vector<std::string> complaints;  // error reports, refusals, non-finite numbers
};

// Runs the designer with the input text as its standard input.
Run run_filtdsgn(const std::string& input);

// The report of the first design cycle in the program's output.
Report parse_report(const std::string& output);

// The report of one design; each design is run once per test program.
const Report& design_report(const Design& d);
