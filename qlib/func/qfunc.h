// Real elementary and trigonometric functions on qnumber values, and the
// constants that the function and complex-function layers share.
//
// Every function takes pointers to caller-owned qnumbers, operands first and
// the result last; the result may be the same array as an operand. Failures
// are reported through numerr with the function's own name, and a defined
// value is always stored.
#pragma once

#include "core/qnumber.h"

// Shared constants, correctly rounded to the 336-bit mantissa unless noted.
extern const qnumber qhalf;        // 0.5
extern const qnumber qtwo;         // 2
extern const qnumber qthree;       // 3
extern const qnumber qpi;          // pi; pi/2, pi/4, 2 pi are made by changing the exponent word
extern const qnumber qln2;         // ln 2
extern const qnumber qln2_hi;      // ln 2 cut to 32 significant bits, so n * qln2_hi is exact
extern const qnumber qln2_lo;      // ln 2 - qln2_hi
extern const qnumber qsqrt2;       // sqrt 2
extern const qnumber qtan_pi8;     // tan(pi/8) = sqrt 2 - 1
extern const qnumber qtan_3pi8;    // tan(3 pi/8) = sqrt 2 + 1
extern const qnumber qtwo_sqrtpi;  // 2 / sqrt(pi)
extern const qnumber qln_sqrt2pi;  // ln sqrt(2 pi)
// Seed of the square root on [1/2, 1): (c2 * a + c1) * a + c0; double-precision contents.
extern const qnumber qsqrt_c2;
extern const qnumber qsqrt_c1;
extern const qnumber qsqrt_c0;

// Exponential, logarithm, powers, square root and floor.
void qfloor(const qword* x, qword* y);                  // y = largest integer not above x
void qexp(const qword* x, qword* y);                    // y = e^x
void qtanh(const qword* x, qword* y);                   // y = tanh x
void qsinh(const qword* x, qword* y);                   // y = sinh x
void qcosh(const qword* x, qword* y);                   // y = cosh x
void qlog(const qword* x, qword* y);                    // y = ln x
void qlog1p(const qword* v, qword* y);                  // y = ln(1 + v), accurate for tiny v
void qasinh(const qword* v, qword* y);                  // y = asinh v, accurate for tiny v
void qpowi(const qword* x, const qword* n, qword* y);   // y = x^n, n holds an integer
void qpow(const qword* x, const qword* p, qword* y);    // y = x^p
void qsqrt(const qword* x, qword* y);                   // y = sqrt x

// Trigonometric functions.
void qsin(const qword* x, qword* y);                    // y = sin x
void qcos(const qword* x, qword* y);                    // y = cos x
void qatan(const qword* x, qword* y);                   // y = arctan x in [-pi/2, pi/2]
void qatan2(const qword* a, const qword* b, qword* y);  // y = angle of the point (b, a), in (-pi, pi]

// Gamma function and factorial of a real argument.
void qlgamr(const qword* x, qword* y);                  // y = ln |Gamma(x)|
void qgammar(const qword* x, qword* y);                 // y = Gamma(x)
void qfac(const qword* x, qword* y);                    // y = n!, n the integer part of x

// Riemann zeta function; its tables are built on first use.
void zetac(const qword* s, qword* y);                   // y = zeta(s) - 1
void zeta_integer(std::int32_t j, qword* y);            // y = zeta(j), j != 1, values kept once computed
void zeta_init();                                       // builds the Bernoulli and logarithm tables
