// Helpers shared by the complex special functions (erf, the Faddeeva
// function, Kummer's function): reading a qcomplex's size, the stop test of
// their series, and e^v m without false reports at the ends of the range.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "complex/parts.h"
#include "complex/qcomplex.h"
#include "func/series.h"

// q as a double, for choosing a method; beyond the double range it saturates
// near 2^±1100 instead of reporting.
inline double approximate(const qword* q)
{
    if (is_zero(q))
        return 0;
    const double top = ((q[3] * 65536.0 + q[4]) * 65536.0 + q[5]) * 65536.0 + q[6];
    const int e = std::clamp(static_cast<int>(q[1]) - QEXP_BIAS - 64, -1100, 1100);
    return is_negative(q) ? -std::ldexp(top, e) : std::ldexp(top, e);
}

// The larger exponent word of the two parts (0 for zero): log2 |z| within one.
inline int magnitude(const qword* z)
{
    return std::max(re(z)[1], im(z)[1]);
}

// A term below 2^-340 of a sum can no longer change it.
constexpr int SUM_BITS = 340;

// Whether term can no longer change sum: each non-zero part of term lies
// SUM_BITS below the same part of sum, or SUM_BITS + 64 below the whole sum
// when that part of the sum is itself much smaller than the other.
inline bool negligible(const qword* sum, const qword* term)
{
    const int whole = magnitude(sum);
    for (int k = 0; k < 2; ++k) {
        const qword* t = k == 0 ? re(term) : im(term);
        const qword* s = k == 0 ? re(sum) : im(sum);
        if (!is_zero(t) && s[1] - t[1] < SUM_BITS && whole - t[1] < SUM_BITS + 64)
            return false;
    }
    return true;
}

// e^v for Re v below this lies under the qnumber range (e^11534 = 2^16641).
constexpr double EXP_BELOW_RANGE = -11540;

// out = e^v m without a false report: a product below the range is zero, and
// near the top of the range the exponent absorbs ln m first, so that only a
// product that is itself too large reports its overflow.
void exp_times(const qword* v, const qword* m, qword* out);

// The integer n >= 0 as a qnumber; below 65536 it has a one-word mantissa,
// so multiplying and dividing by it take the short paths.
inline void integer(std::int32_t n, qword* q)
{
    if (n < SMALL_INTEGERS)
        qmov(small_integer(n), q);
    else
        ltoq(&n, q);
}

// z := z / n for an integer n > 0.
inline void divide_by(std::int32_t n, qword* z)
{
    qnumber d;
    integer(n, d);
    if (!is_zero(re(z)))
        qdiv(d, re(z), re(z));
    if (!is_zero(im(z)))
        qdiv(d, im(z), im(z));
}
