// The dialogue's two kinds of question: a number with its current value as
// the default, and a menu answered by an integer.

#include "ask.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "format.h"

namespace {

// The prompt is flushed first, so that it shows before the program waits.
std::string read_answer(std::istream& in)
{
    std::fflush(stdout);
    std::string line;
    if (!std::getline(in, line) && line.empty())
        throw end_of_input{};
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

}  // namespace

void ask_number(std::istream& in, const char* prompt, double* value)
{
    std::printf("%s = %s ? ", prompt, sci(*value, 9).c_str());
    const std::string line = read_answer(in);
    if (line.empty())
        return;
    // Read as "%lf" reads it, which refuses some prefixes that strtod takes
    // (a bare "0x"). Text that is not a number, and numbers beyond the double
    // range or not numbers at all (nan, inf), leave the value as it was.
    double parsed = 0.0;
    if (std::sscanf(line.c_str(), "%lf", &parsed) == 1 && std::isfinite(parsed))
        *value = parsed;
    std::printf("%s\n", sci(*value, 9).c_str());
}

void ask_menu(std::istream& in, const char* menu, int* value)
{
    std::printf("%s ? ", menu);
    const std::string line = read_answer(in);
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(line.c_str(), &end, 10);
    if (end != line.c_str()) {
        // Beyond the int range every answer is out of the menu anyway.
        if (errno == ERANGE || parsed > INT_MAX || parsed < INT_MIN)
            *value = parsed < 0 ? INT_MIN : INT_MAX;
        else
            *value = static_cast<int>(parsed);
    }
    std::printf("%d\n", *value);
}
