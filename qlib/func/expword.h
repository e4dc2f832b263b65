// Scaling by powers of two through the exponent word, for the halvings and
// doublings that the function algorithms do without a multiplication.
#pragma once

#include "func/qfunc.h"

// x := x * 2^n for a non-zero x whose result stays inside the range; zero stays zero.
inline void exponent_add(qword* x, int n)
{
    if (x[1] != 0)
        x[1] = static_cast<qword>(x[1] + n);
}

// y := pi * 2^n: pi/2, pi/4 and 2 pi are made from qpi this way.
inline void pi_scaled(int n, qword* y)
{
    qmov(qpi, y);
    exponent_add(y, n);
}
