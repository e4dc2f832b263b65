// The dialogue's two kinds of question. Both read one whole line of any
// length; at the end of the input they throw end_of_input.
#pragma once

#include <istream>

struct end_of_input {};

// Prints "<prompt> = <value> ? ". An empty answer keeps the value and prints
// nothing more; any other answer is parsed as a number, which replaces the
// value when it is finite, and the value is echoed.
void ask_number(std::istream& in, const char* prompt, double* value);

// Prints "<menu> ? ", parses the answer as an integer, which replaces the
// value when there is one, and echoes the value.
void ask_menu(std::istream& in, const char* menu, int* value);
