// qlgamr and qgammar: ln |Gamma(x)| and Gamma(x) for real x.
//
// qlgamr, x > 0: from 64 on the Stirling series at x,
// (x - 1/2) ln x - x + ln sqrt(2 pi) + S(x) with the 55-term tail S. Below
// 64, with x = n + t (n = floor x, t the exact fraction), the recurrence
// Gamma(x) = Gamma(64 + t) / P, P = x (x + 1) ... (63 + t) (at most 64
// products), written as a difference of small terms:
//   ln Gamma(x) = ln (n-1)! + D(t) - ln(P / c),  c = n (n + 1) ... 63,
// with D(t) = ln Gamma(64 + t) - ln 63! from stirling_difference and c an
// exact integer, so that no term near ln 63! ~ 201 is rounded (forming
// ln Gamma(64 + t) and ln P apart would leave an absolute error of a few
// units of 2^-327 in a result that may be 0.12).
// x < 0: the reflection Gamma(x) Gamma(-x) = -pi / (x sin(pi x)) gives
// ln |Gamma(x)| = ln(pi / (|x| |sin(pi x)|)) - ln Gamma(|x|), where sin(pi x)
// is taken from the exact distance f of |x| to its nearest integer,
// |sin(pi x)| = sin(pi f) with f <= 1/2, so no multiple of pi is rounded away
// for large |x|. Zero and the negative integers (the poles) give the positive
// overflow value without a report, as does every |x| >= 2^336 below zero.
// Loops: only the recurrence, at most 64 steps.
// Accuracy (against MPFR at 400 bits, 400 arguments a region), in units of
// the last place: 26 on (0, 1/2), 53 on (2.5, 64), 18 on (-64, 0), 3.5 from
// |x| = 64 on and 1.4 for tiny x; on [0.9, 2.5], around the zeros at 1 and 2
// where only the absolute error means anything, 25 units of 2^-336.
//
// qgammar: Gamma(x) = 63! e^D(t) / P below 64 (no large logarithm passes
// through the exponential), Gamma(1 + x) / x for |x| < 1/2,
// (n-1)! e^(ln Gamma(n + t) - ln Gamma(n)) (n = floor x) from 64 to 1779,
// where the result leaves the range, and
// -pi / (x sin(pi x) Gamma(-x)) for -1779 < x < 0; beyond, +-e^(ln |Gamma(x)|).
// Accuracy: 31 units of the last place below 64 in magnitude, 40 up to
// 1779 (where e^(ln Gamma(x)) would be 36000 units off near 1700). Poles as
// qlgamr.
// Overflow (x above about 1779.4) is qexp's report; underflow gives 0
// silently.
#include "func/expword.h"
#include "func/qfunc.h"
#include "func/series.h"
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

// The recurrence for 0 < x < 64: x = n + t with n = floor(x) and the exact
// fraction t, p = P = x (x + 1) ... (63 + t); returns n.
std::int32_t lift(const qword* x, qword* t, qword* p)
{
    std::int32_t n = 0;
    qintfrac(x, &n, t);
    qnumber f;
    qmov(x, p);
    for (std::int32_t j = n + 1; j < 64; ++j) {
        qadd(small_integer(j), t, f);
        qmul(f, p, p);
    }
    return n;
}

// ln Gamma(x) for x >= 64 by the series.
void lgamma_series(const qword* x, qword* y)
{
    qnumber t, logx, tail;
    qlog(x, logx);
    qsub(qhalf, x, t);
    qmul(logx, t, t);
    qsub(x, t, t);
    qadd(qln_sqrt2pi, t, t);
    stirling_tail(x, tail);
    qadd(tail, t, y);
}

// ln Gamma(x) for x > 0: below 64, ln (n-1)! + D(t) - ln(P / c) with
// c = n (n + 1) ... 63, an exact integer.
void lgamma_positive(const qword* x, qword* y)
{
    if (x[1] >= QEXP_ONE + 6) {
        lgamma_series(x, y);
        return;
    }
    qnumber t, p, c, d;
    const std::int32_t n = lift(x, t, p);
    qmov(qone, c);
    for (std::int32_t j = n > 1 ? n : 1; j < 64; ++j)
        qmuli(small_integer(j), c, c);
    qdiv(c, p, p);
    qlog(p, p);
    stirling_difference(nullptr, t, d);
    qsub(p, d, d);
    if (n > 1)
        qadd(recurrence_table().log_factorial[n - 1], d, d);
    qmov(d, y);
}

// Gamma(x) for 64 <= x < 1779 (the result stays in range): x = n + t with
// n = floor(x), Gamma(x) = (n-1)! e^D(t), D(t) = ln Gamma(n + t) - ln Gamma(n)
// at most ln n + 1, and (n-1)! from the table's (64 k)! and at most 63
// one-word multipliers; e^(ln Gamma(x)) would carry the rounding of a
// logarithm up to 11500 into the result as thousands of units.
void gamma_large(const qword* x, qword* y)
{
    std::int32_t n = 0;
    qnumber t, nq, d, factorial;
    qintfrac(x, &n, t);
    ltoq(&n, nq);
    stirling_difference(nq, t, d);
    qexp(d, d);
    const std::int32_t k = (n - 1) / 64;
    qmov(recurrence_table().factorial_of_64k[k], factorial);
    for (std::int32_t j = 64 * k + 1; j < n; ++j) {
        ltoq(&j, nq);
        qmuli(nq, factorial, factorial);
    }
    qmul(d, factorial, y);
}

// Is 64 <= |x| < 1779?
bool in_large_range(const qword* x)
{
    static const std::int32_t limit = 1779;
    qnumber a, l;
    qmov(x, a);
    a[0] = 0;
    ltoq(&limit, l);
    return a[1] >= QEXP_ONE + 6 && qcmp(a, l) < 0;
}

// Gamma(x) for x > 0: below 64, 63! e^D(t) / P, with no large logarithm in
// the exponential; then gamma_large up to 1779, e^(ln Gamma(x)) beyond.
void gamma_positive(const qword* x, qword* y)
{
    qnumber t, p, d;
    if (x[1] >= QEXP_ONE + 6) {
        if (in_large_range(x)) {
            gamma_large(x, y);
        } else {
            lgamma_series(x, d);
            qexp(d, y);
        }
        return;
    }
    lift(x, t, p);
    stirling_difference(nullptr, t, d);
    qexp(d, d);
    qmul(recurrence_table().factorial_63, d, d);
    qdiv(p, d, y);
}

// s = |sin(pi x)| for |x| < 2^336, from the exact distance f <= 1/2 of |x|
// to the nearest integer: sin(pi f).
void abs_sin_pi(const qword* x, qword* s)
{
    qnumber a, f;
    qmov(x, a);
    a[0] = 0;
    qfloor(a, f);
    qsub(f, a, f);  // exact: the fraction bits of |x|
    if (qcmp(f, qhalf) > 0)
        qsub(f, qone, f);
    qmul(qpi, f, f);
    qsin(f, s);
}

// a = |x| and s = pi / (|x| |sin(pi x)|), the factor that the reflection
// formula Gamma(x) Gamma(-x) = -pi / (x sin(pi x)) brings to a negative x.
void reflection_factor(const qword* x, qword* a, qword* s)
{
    qmov(x, a);
    a[0] = 0;
    abs_sin_pi(x, s);
    qmul(a, s, s);
    qdiv(s, qpi, s);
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
    qnumber a, s, g;
    reflection_factor(x, a, s);
    lgamma_positive(a, g);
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
        // |x| < 1/2: Gamma(x) = Gamma(1 + x) / x.
        qnumber t;
        qadd(qone, x, t);
        gamma_positive(t, t);
        qdiv(x, t, y);
        return;
    }
    if (x[0] == 0) {
        gamma_positive(x, y);
        return;
    }
    // Gamma(x) < 0 on (-1, 0), (-3, -2), ...
    std::int32_t n = 0;
    qnumber f;
    qintfrac(x, &n, f);
    const bool negative = n % 2 == 0;
    if (x[1] < QEXP_ONE + 6 || in_large_range(x)) {
        // |x| < 1779: Gamma(x) = -pi / (x sin(pi x) Gamma(-x)), a product of
        // factors in range.
        // (pi / (|x| sin)) / Gamma(-x): no intermediate leaves the range.
        qnumber a, s, g;
        reflection_factor(x, a, s);
        gamma_positive(a, g);
        qdiv(g, s, y);
    } else {
        qlgamr(x, f);
        qexp(f, y);
    }
    if (negative)
        qneg(y);
}
