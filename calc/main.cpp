// xpcalc: the calculator's program entry.

#include <cstdio>
#include <cstring>

#include "evaluator.h"
#include "reader.h"
#include "terminal.h"

namespace {

// Printed to standard output for --help; any other argument list gets it on standard error and
// exit status 2.
const char usage[] =
    "Usage: xpcalc [--help | --version]\n"
    "Reads statements such as 'x = sqrt(2)' or 'pow(1 + i, 20)' from standard input\n"
    "and prints each value's real and imaginary parts to 70 digits ('digits n' to change).\n"
    "Type 'help' for the built-ins, 'exit' or Ctrl-D to end.\n";

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1) {
        if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
            std::printf("xpcalc %s\n", XP_VERSION);
            return 0;
        }
        std::fputs(usage, stderr);
        return 2;
    }
    // Statements are read from the source terminal_begin returns; reader_close then closes any
    // open command files and the transcript before terminal_end runs.
    set_input_source(terminal_begin());
    run_session();
    reader_close();
    terminal_end();
    return 0;
}
