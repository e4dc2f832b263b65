// filtdsgn run with arguments: one design from the options, printed in the
// chosen format and optionally drawn, without questions.
#pragma once

// Returns the exit status: 0 designed (or --help, --version), 1 the design
// is refused or its picture cannot be written (the reason on standard
// error, nothing on standard output), 2 the command line is wrong (the
// usage on standard error).
int run_command_line(int argc, const char* const* argv);
