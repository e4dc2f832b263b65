// filtdsgn run with arguments: one design from the options, printed in the
// chosen format and optionally drawn, without questions.
#pragma once

#include <string>

#include "options.h"

// Returns the exit status: 0 designed (or --help, --version), 1 the design
// is refused or its picture cannot be written (the reason on standard
// error, nothing on standard output), 2 the command line is wrong (the
// usage on standard error).
int run_command_line(int argc, const char* const* argv);

// What a request gives, before anything is printed or written.
struct outcome {
    int status;           // 0 designed, 1 refused
    std::string out;      // for standard output
    std::string err;      // for standard error
    std::string picture;  // the SVG, when --plot asks for one
};

// Designs the filter of a parsed request (not --help or --version). Prints
// nothing and writes no file.
outcome design_request(request& r);
