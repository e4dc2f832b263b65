// The command line of filtdsgn: the options and their values, read into a
// request without running anything, so that the parser can be tested and
// fuzzed on its own.
#pragma once

#include <string>

#include "design.h"
#include "exports.h"

struct request {
    bool help = false;
    bool version = false;
    // The answers to the dialogue's questions; options not given keep the
    // dialogue's first-cycle defaults.
    design answers;
    bool minimum_order = false;      // --order min
    double attenuation_db = 0.0;     // --atten, a positive number of dB
    bool stop_given = false;         // --stop
    bool attenuation_given = false;  // --atten
    output_format format = output_format::report;
    std::string plot_file;  // --plot, empty for none
};

// Reads the arguments after the program name. Returns an empty string on
// success, otherwise the message that says what is wrong (without the
// usage, which the caller adds).
std::string parse_options(int argc, const char* const* argv, request& r);

// The usage text that --help prints.
extern const char USAGE[];
