// The power series of erf where it cancels, in extended fixed-point precision.
#pragma once

#include "core/qnumber.h"

// s = sum over n >= 0 of (-u^2)^n / (n! (2n+1)), so that erf u = (2/sqrt pi) u s,
// accurate to a few units of 2^-336 of |s| however much the terms cancel;
// for |u| < 16 (slower with |u|^2: about e |u|^2 terms).
void erf_series_extended(const qword* u, qword* s);

// c = erfc u = 1 - erf u from the same sum, with 2/sqrt pi to 448 bits, so
// that it keeps its relative accuracy where erf u is near 1 (|u| < 16 and
// Re u below about 6, where erfc u is above 2^-52).
void erfc_series_extended(const qword* u, qword* c);
