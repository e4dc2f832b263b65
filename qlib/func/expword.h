// Word-level helpers shared by the function and complex-function layers: the
// zero and sign tests, the absolute value, the test for the overflow value,
// and the exact scalings by powers of two that the algorithms do on the
// exponent word instead of multiplying.
#pragma once

#include "func/qfunc.h"

// A number counts as zero when its exponent word is 0, whatever its other words hold.
inline bool is_zero(const qword* x) { return x[1] == 0; }
inline bool is_negative(const qword* x) { return x[0] != 0; }

// Is x the overflow value (largest magnitude, either sign)?
inline bool is_overflow_value(const qword* x)
{
    if (x[1] != QEXP_MAX)
        return false;
    for (int k = 3; k < NQ; ++k)
        if (x[k] != 0xFFFF)
            return false;
    return true;
}

// y := |x|.
inline void qabs(const qword* x, qword* y)
{
    qmov(x, y);
    y[0] = 0;
}

// x := x * 2^n by the exponent word. Zero stays zero; a result below the
// range becomes a zero and one above it the overflow value, both with x's
// sign word, so the sign a tiny part carried survives in the zero that
// replaces it (the scalings of results near 1 never reach either end).
inline void scale2(qword* x, int n)
{
    if (x[1] == 0)
        return;
    const int e = x[1] + n;
    if (e <= 0) {
        const qword sign = x[0];
        qclear(x);
        x[0] = sign;
        return;
    }
    if (e > QEXP_MAX) {
        qsetmax(x);
        return;
    }
    x[1] = static_cast<qword>(e);
}

// y := pi * 2^n: pi/2, pi/4 and 2 pi are made from qpi this way.
inline void pi_scaled(int n, qword* y)
{
    qmov(qpi, y);
    scale2(y, n);
}
