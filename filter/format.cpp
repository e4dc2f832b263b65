// The designer's number formats: printf's conversions with the exponent
// widened to three digits, refusing values that are not finite.

#include "format.h"

#include <cmath>
#include <cstdio>

#include "design.h"

namespace {

void require_finite(double value)
{
    if (!std::isfinite(value))
        throw specification_error{"the design gives a number beyond the double range"};
}

std::string pad_left(std::string text, int width)
{
    if (static_cast<int>(text.size()) < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

}  // namespace

std::string sci(double value, int precision, int width, char e)
{
    require_finite(value);
    char buffer[64];
    const char format[] = {'%', '.', '*', e, '\0'};
    std::snprintf(buffer, sizeof buffer, format, precision, value);
    std::string text = buffer;
    // The C library prints at least two exponent digits; finite doubles need
    // at most three.
    const std::size_t sign = text.find_last_of("+-");
    const std::size_t digits = text.size() - sign - 1;
    if (digits < 3)
        text.insert(sign + 1, 3 - digits, '0');
    return pad_left(text, width);
}

std::string fixed(double value, int precision, int width)
{
    require_finite(value);
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%*.*f", width, precision, value);
    return buffer;
}
