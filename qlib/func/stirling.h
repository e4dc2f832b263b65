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
