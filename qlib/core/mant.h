// Word-level mantissa routines of the number core.
//
// They work on words 2 to 24 of a qwork (carry word, 21 mantissa words,
// guard word) and never read or write the sign and exponent words.
// The normalising shift count is returned through an argument, not kept in
// module-level storage, so the core is reentrant.
#pragma once

#include "qnumber.h"

void mant_add(const qword* a, qword* b);  // b := b + a over words 24..2
void mant_sub(const qword* a, qword* b);  // b := b - a over words 24..2
void mant_shr1(qword* x);
void mant_shl1(qword* x);
void mant_shr8(qword* x);
void mant_shl8(qword* x);
void mant_shr16(qword* x);
void mant_shl16(qword* x);
// Shifts by count bits: negative toward the less significant end, positive toward the more significant end.
void mant_shift(qword* x, int count);
// Brings the mantissa to normal position; shift_count receives the bit positions moved
// (positive: toward the more significant end). Returns 1 if the mantissa is zero, else 0.
int mant_normalize(qword* x, int& shift_count);
int mant_cmp(const qword* a, const qword* b);  // words 2..23: 1, 0 or -1

// Multiplication and division of mantissas (the exponent word of the result
// argument counts the normalising shifts).
void mant_mul(const qword* a, qword* m);
void mant_mul1(const qword* a, qword* m);
void mant_div(const qword* a, qword* q);
void mant_round(qword* p, qword* q);  // p: a 26-word product or quotient buffer
