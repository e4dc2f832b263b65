// The interpreter's own built-ins: listings, displays, settings, the macro,
// the shell escape, exit, and the small complex-number wrappers. Each is a
// handler of the function table (builtins.cpp has the calling convention).
#pragma once

#include "symbols.h"

// The banner, then the names of the functions, variables and operators.
void print_help_screen();

void list_functions(qword* const* position);  // h
void help(qword* const* position);
void hex(qword* const* position);
void bits(qword* const* position);
void digits(qword* const* position);
void dm(qword* const* position);
void tm(qword* const* position);
void em(qword* const* position);
void exit_session(qword* const* position);
void cmplx(qword* const* position);
void re(qword* const* position);
void im(qword* const* position);
void arg(qword* const* position);
void abs_value(qword* const* position);
void conj(qword* const* position);

// Line command: runs the rest of the line in the shell, then lists the functions.
void system_command(const char* text);
