// Complex arithmetic on pairs of doubles for the filter designer.
#pragma once

struct dcomplex {
    double r;  // real part
    double i;  // imaginary part
};

// In the operations that are not symmetric the first operand is applied to
// the second: csub(a, b, c) is c = b - a and cdiv(a, b, c) is c = b / a.
// The result is the last argument and may be an operand.
void cadd(const dcomplex* a, const dcomplex* b, dcomplex* c);
void csub(const dcomplex* a, const dcomplex* b, dcomplex* c);
void cmul(const dcomplex* a, const dcomplex* b, dcomplex* c);
// A quotient beyond the double range, or a zero divisor, is reported as
// "cdiv" overflow and yields (MAX_DOUBLE, MAX_DOUBLE).
void cdiv(const dcomplex* a, const dcomplex* b, dcomplex* c);
// |z| without overflow in the intermediate steps; a result beyond the double
// range is reported as "cabs" overflow and yields MAX_DOUBLE.
double cabs(const dcomplex* z);
// The square root of z whose imaginary part is not negative.
void csqrt(const dcomplex* z, dcomplex* w);
