// The Stirling series of log gamma: its coefficients, built once on first use
// from the exact Bernoulli fractions, and its sum for real and complex points.
#pragma once

#include "core/qnumber.h"
#include "func/bernoulli.h"

// stirling_table[i] = B_2k / (2k (2k - 1)) with 2k = 110 - 2i: entry 0 belongs
// to B_110 and the last entry is B_2 / 2 = 1/12, the order Horner's rule
// takes them in.
extern qnumber stirling_table[BERNOULLI_COUNT];
// Set once every entry of the table holds its value.
extern bool stirling_ready;

// Builds the table (if it is not built yet) and sets stirling_ready.
void stirling_init();

// s = S(v) = sum over k = 1..55 of B_2k / (2k (2k - 1) v^(2k - 1)) for a real
// v >= 56, the tail of ln Gamma(v) beyond (v - 1/2) ln v - v + ln sqrt(2 pi).
void stirling_tail(const qword* v, qword* s);

// For a complex w = 1/v^2, given by r = 2 Re w and q = |w|^2, the polynomial
// p(w) = sum of stirling_table[i] w^(54 - i) as a w + b with real a and b, so
// that the complex tail S(v) = p(w) / v costs two real products a term.
void stirling_sum_pair(const qword* r, const qword* q, qword* a, qword* b);

// The constants of the recurrence that lifts an argument to 64 + t: every
// result below 64 is formed from them as a difference of small terms,
// ln Gamma(n + t) = ln (n-1)! + D(t) - ln(P (n-1)! / 63!),
// D(t) = ln Gamma(64 + t) - ln 63!, P = (n + t)(n + 1 + t) ... (63 + t),
// so that no term near ln 63! ~ 201 is ever rounded; and the factorials that
// give Gamma(n + t) = (n-1)! e^D(t) above 64. Built once on first use.
struct recurrence_constants {
    qnumber log_factorial[63];           // ln k! for k = 0 .. 62
    qnumber factorial_63;                // 63!, exact
    qnumber factorial_of_64k[28];        // (64 k)! for k = 0 .. 27
    qnumber tail_64;                     // S(64)
    qnumber log_64_minus_1;              // ln 64 - 1
};
const recurrence_constants& recurrence_table();

// d = D(t) = ln Gamma(n + t) - ln Gamma(n) for an integer n >= 64 and real t
// in [0, 1), as (n - 1/2 + t) ln(1 + t/n) + t (ln n - 1) + S(n + t) - S(n):
// every term at most ln n + 1, so the result carries errors of a few units
// of its last place. With n = 64 (n null) the constants come from the table.
void stirling_difference(const qword* n, const qword* t, qword* d);
