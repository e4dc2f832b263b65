// Small helpers shared by the complex operations: access to the two parts of
// a qcomplex, and the overflow value that an overflowing exponential leaves.
// The word-level helpers on each part (zero test, absolute value, scaling by
// powers of two) are those of the real functions.
#pragma once

#include "func/expword.h"

inline const qword* re(const qword* z) { return z; }
inline const qword* im(const qword* z) { return z + NQ; }
inline qword* re(qword* z) { return z; }
inline qword* im(qword* z) { return z + NQ; }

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
