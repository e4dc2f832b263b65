// The interpreter's own built-ins: listings, displays, settings, the macro,
// the shell escape, exit, and the small complex-number wrappers. Each is a
// handler of the function table (builtins.cpp has the calling convention).
#pragma once

#include "symbols.h"

// The banner, then the names of the functions, variables and operators.
void print_help_screen();

void list_functions(qword* const* position, const symbol& row);  // h
void help(qword* const* position, const symbol& row);
void hex(qword* const* position, const symbol& row);
void bits(qword* const* position, const symbol& row);
void digits(qword* const* position, const symbol& row);
void dm(qword* const* position, const symbol& row);
void tm(qword* const* position, const symbol& row);
void em(qword* const* position, const symbol& row);
void exit_session(qword* const* position, const symbol& row);
void cmplx(qword* const* position, const symbol& row);
void re(qword* const* position, const symbol& row);
void im(qword* const* position, const symbol& row);
void arg(qword* const* position, const symbol& row);
void abs_value(qword* const* position, const symbol& row);
void conj(qword* const* position, const symbol& row);

// Line command: runs the rest of the line in the shell, then lists the functions.
void system_command(const char* text);
