// qlgamr and qgammar: ln |Gamma(x)| and Gamma(x) for real x.
//
// qlgamr, x > 0: below 64 the recurrence Gamma(x) = Gamma(x + m) / P with
// P = x (x + 1) ... (x + m - 1) lifts x to v = x + m in [64, 65) (at most 64
// products); then ln Gamma(v) = (v - 1/2) ln v - v + ln sqrt(2 pi) + S(v) with
// the 55-term Stirling tail S, and ln |Gamma(x)| = ln Gamma(v) - ln P.
// x < 0: the reflection Gamma(x) Gamma(-x) = -pi / (x sin(pi x)) gives
// ln |Gamma(x)| = ln(pi / (|x| |sin(pi x)|)) - ln Gamma(|x|), where sin(pi x)
// is taken from the exact distance f of |x| to its nearest integer,
// |sin(pi x)| = sin(pi f) with f <= 1/2, so no multiple of pi is rounded away
// for large |x|. Zero and the negative integers (the poles) give the positive
// overflow value without a report, as does every |x| >= 2^336 below zero.
// Loops: only the recurrence, at most 64 steps.
// Accuracy (against MPFR at 400 bits, 400 arguments a region): the terms of
// the Stirling sum reach about 270 at v = 64, so below 64 the result carries
// an absolute error of a few units of 2^-327 (790 units of 2^-336 at most on
// [0.9, 2.5]); relative to the result that is up to 1700 units of the last
// place on (0, 64) and 540 on (-64, 0) (about 10 bits: 98 digits of 101 stay
// right), and near the zeros at 1 and 2 only the absolute error means
// anything. From 64 on, and for |x| tiny, at most 6 units of the last place.
//
// qgammar: Gamma(x) = +-e^(ln |Gamma(x)|), negative for x in (-1, 0),
// (-3, -2), ...; the exponential turns the logarithm's absolute error into a
// relative one: at most 800 units of the last place for |x| < 64, and growing
// like |x| ln |x| beyond (36000 units near |x| = 1700, the condition number
// of Gamma there). For |x| < 1/2, Gamma(x) = Gamma(1 + x) / x, as
// ln(1/|x|) would carry its absolute error into Gamma. Poles as qlgamr. Overflow (x above about 1779.4) is qexp's
// report; underflow gives 0 silently.
#include "func/qfunc.h"
#include "func/stirling.h"

#include <cstdint>

namespace {

void positive_overflow(qword* y)
{
    qclear(y);
    qsetmax(y);
}

// Is x zero or a negative integer (every number of 2^336 or more is an integer)?
bool is_pole(const qword* x)
{
    if (x[1] == 0)
        return true;
    if (x[0] == 0)
        return false;
    qnumber f;
    qfloor(x, f);
    return qcmp(f, x) == 0;
}

// ln Gamma(x) for x > 0.
void lgamma_positive(const qword* x, qword* y)
{
    qnumber v, product, t, logv;
    qmov(x, v);
    bool shifted = false;
    if (v[1] < QEXP_ONE + 6) {  // x < 64
        std::int32_t n = 0;
        qintfrac(x, &n, t);
        qmov(v, product);
        for (std::int32_t k = n + 1; k < 64; ++k) {
            qadd(qone, v, v);
            qmul(v, product, product);
        }
        qadd(qone, v, v);
        shifted = true;
    }
    qlog(v, logv);
    qsub(qhalf, v, t);
    qmul(logv, t, t);
    qsub(v, t, t);
    qadd(qln_sqrt2pi, t, t);
    qnumber tail;
    stirling_tail(v, tail);
    qadd(tail, t, t);
    if (shifted) {
        qlog(product, logv);
        qsub(logv, t, t);
    }
    qmov(t, y);
}

}  // namespace

void qlgamr(const qword* x, qword* y)
{
    if (is_pole(x)) {
        positive_overflow(y);
        return;
    }
    if (x[0] == 0) {
        lgamma_positive(x, y);
        return;
    }
    qnumber a, f, s, g;
    qmov(x, a);
    a[0] = 0;
    lgamma_positive(a, g);
    qfloor(a, f);
    qsub(f, a, f);  // exact: the fraction bits of |x|
    if (qcmp(f, qhalf) > 0)
        qsub(f, qone, f);
    qmul(qpi, f, f);
    qsin(f, s);
    qmul(a, s, s);
    qdiv(s, qpi, s);
    qlog(s, s);
    qsub(g, s, y);
}

void qgammar(const qword* x, qword* y)
{
    if (is_pole(x)) {
        positive_overflow(y);
        return;
    }
    if (x[1] < QEXP_BIAS) {
        // |x| < 1/2: Gamma(x) = Gamma(1 + x) / x keeps the large ln(1/|x|)
        // out of the exponential.
        qnumber t;
        qadd(qone, x, t);
        qlgamr(t, t);
        qexp(t, t);
        qdiv(x, t, y);
        return;
    }
    bool negative = false;
    if (x[0] != 0) {
        std::int32_t n = 0;
        qnumber f;
        qintfrac(x, &n, f);
        negative = n % 2 == 0;
    }
    qnumber l;
    qlgamr(x, l);
    qexp(l, y);
    if (negative)
        qneg(y);
}
