// Real logarithms that keep their relative accuracy where ln(1 + v) and
// asinh v are tiny, for the complex functions whose results pass through
// them near the real axis.
#pragma once

#include "core/qnumber.h"

void qlog1p(const qword* v, qword* y);  // y = ln(1 + v) for v > -1
void qasinh(const qword* v, qword* y);  // y = asinh v = ln(v + sqrt(v^2 + 1))
