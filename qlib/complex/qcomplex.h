// Complex arithmetic and the complex elementary functions on qcomplex values.
//
// A qcomplex is two qnumbers, the real part in words 0..23 and the imaginary
// part in words 24..47. Every operation takes pointers to caller-owned
// numbers, operands first and the result last; the result may be the same
// array as an operand, and the operands are never changed. In the
// non-commutative operations the first operand is applied to the second:
// qcsub(a, b, c) is c = b - a and qcdiv(a, b, c) is c = b / a. Failures are
// reported through numerr and a defined value is always stored.
#pragma once

#include "core/qnumber.h"

extern const qcomplex qcone;   // 1 + 0i
extern const qcomplex qczero;  // 0 + 0i

// Arithmetic.
void qcmov(const qword* a, qword* c);                   // c = a
void qcneg(qword* a);                                   // a = -a; a zero part keeps its sign word
void qcadd(const qword* a, const qword* b, qword* c);   // c = b + a
void qcsub(const qword* a, const qword* b, qword* c);   // c = b - a
void qcmul(const qword* a, const qword* b, qword* c);   // c = a * b, no intermediate overflow
void qcdiv(const qword* a, const qword* b, qword* c);   // c = b / a, no intermediate overflow
void qcabs(const qword* a, qword* r);                   // r (a qnumber) = |a|

// Exponential, logarithm, square root and power.
void qcexp(const qword* z, qword* w);                   // w = e^z
void qclog(const qword* z, qword* w);                   // w = ln z, imaginary part in (-pi, pi]
void qcsqrt(const qword* z, qword* w);                  // principal root; the sign of a zero
                                                        // imaginary part picks +-i on the cut
void qcpow(const qword* a, const qword* b, qword* w);   // w = a^b = e^(b ln a)

// Trigonometric functions.
void qcsin(const qword* z, qword* w);
void qccos(const qword* z, qword* w);
void qctan(const qword* z, qword* w);
void qccot(const qword* z, qword* w);

// Inverse trigonometric functions.
void qcasin(const qword* z, qword* w);
void qcacos(const qword* z, qword* w);
void qcatan(const qword* z, qword* w);
void qcatan_reduce(const qword* t, qword* u);           // u = t - n pi in [-pi/2, pi/2]

// Gamma function.
void qlgam(const qword* z, qword* w);                   // w = ln Gamma(z), continuous from the positive axis
void qcgamma(const qword* z, qword* w);                 // w = Gamma(z)

// Polylogarithm of an integer order (a signed 16-bit value).
void qpolylog(std::int16_t n, const qword* z, qword* w);  // w = Li_n(z)

// The error function, the Faddeeva function and Kummer's function.
void qcerf(const qword* z, qword* w);                   // w = erf z
void qcerfw(const qword* z, qword* w);                  // w = e^(-z^2) erfc(-iz)
void qconfhyp(const qword* a, const qword* b, const qword* x, qword* w);  // w = M(a; b; x)
