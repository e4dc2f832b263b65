// The shared pieces of the power series of the real functions.
#pragma once

#include "core/qnumber.h"

// The full-precision stop test: the term can no longer change the sum once
// the sum's exponent word exceeds the term's by the mantissa width or more.
inline bool term_negligible(const qword* sum, const qword* term)
{
    return static_cast<int>(sum[1]) - static_cast<int>(term[1]) >= QBITS;
}

// The qnumber holding the integer n, 0 <= n <= SMALL_INTEGERS - 1, from a table
// built on first use: the series and continued fractions divide and multiply
// by small integers at every step.
constexpr int SMALL_INTEGERS = 512;
const qword* small_integer(int n);

// sum = 1 + w/3! + w^2/5! + w^3/7! + ..., until the full-precision stop test
// holds; with w = x^2 it gives sinh x / x, with w = -x^2 sin x / x. Each term
// is the previous one divided by the next two integers and multiplied by w.
// For |w| <= 2.5 (the callers' range) it stops after about 50 terms.
void odd_factorial_series(const qword* w, qword* sum);
