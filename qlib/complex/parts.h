// Small helpers shared by the complex operations: access to the two parts of
// a qcomplex and the exact scalings by powers of two that the algorithms do
// on the exponent word instead of multiplying.
#pragma once

#include "core/qnumber.h"

inline const qword* re(const qword* z) { return z; }
inline const qword* im(const qword* z) { return z + NQ; }
inline qword* re(qword* z) { return z; }
inline qword* im(qword* z) { return z + NQ; }

// A part counts as zero when its exponent word is 0, whatever its other words hold.
inline bool is_zero(const qword* x) { return x[1] == 0; }
inline bool is_negative(const qword* x) { return x[0] != 0; }

// x := x * 2^n by the exponent word; zero stays zero, a result below the
// range becomes zero and one above it the overflow value, both with x's sign
// word (the callers' scalings of results near 1 never reach either end). A
// halving that takes the exponent word from 1 to 0 leaves a zero of x's sign,
// and so does every deeper underflow, so the sign a tiny part carried
// survives in the zero that replaces it.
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

// y := |x|.
inline void qabs(const qword* x, qword* y)
{
    qmov(x, y);
    y[0] = 0;
}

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

// out := a * b, except that a factor which is the overflow value (left there
// by an overflowing exponential) makes the product the overflow value with
// the product's sign instead of a large finite number; a zero factor still
// gives zero.
inline void qmul_saturating(const qword* a, const qword* b, qword* out)
{
    if ((is_overflow_value(a) && !is_zero(b)) || (is_overflow_value(b) && !is_zero(a))) {
        const qword sign = (a[0] != 0) != (b[0] != 0) ? QSIGN_NEG : 0;
        qsetmax(out);
        out[0] = sign;
        return;
    }
    qmul(a, b, out);
}
