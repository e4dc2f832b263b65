// Numbers as the designer prints them. Exponents always carry their sign and
// three digits (8.000000000E+000). A value that is not finite is never
// printed: formatting one throws specification_error, which ends the cycle.
#pragma once

#include <string>

// Like printf's "%<width>.<precision>E" (or 'e'), with a three-digit exponent.
std::string sci(double value, int precision, int width = 0, char e = 'E');

// Like printf's "%<width>.<precision>f".
std::string fixed(double value, int precision, int width);
