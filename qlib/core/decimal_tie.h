// Exact decimal halfway points for qtoasc.
#pragma once

#include "core/qnumber.h"

// If the non-zero magnitude of x lies exactly halfway between two numbers of
// ndigits + 1 significant decimal digits, writes the even one's digits into
// digits[0..ndigits], its decimal exponent into e10, and returns true;
// otherwise returns false and writes nothing.
bool exact_decimal_tie(const qword* x, int ndigits, char* digits, int& e10);
