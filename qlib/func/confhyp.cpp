// Kummer's confluent hypergeometric function
// M(a; b; x) = sum over n >= 0 of (a)_n / (b)_n x^n / n!, (a)_n the rising factorial.
//
// Special cases, as the series itself has them: when a is zero or a negative
// integer and b is not a negative integer of smaller size, the series ends
// and M is a polynomial; when b is zero or a negative integer and the series
// has not ended before, the terms up to the pole are summed and both parts
// of the result become the overflow value with the sign that part of the sum
// had, without a report.
//
// Methods:
// - The power series, for Re x >= 0, to the full-precision stop test: the
//   term below 2^-340 of both parts of the sum, and the terms decreasing from
//   there on (|a + n| |x| < |b + n| (n + 1)). It cancels where x is far from
//   the positive real axis: about 1.44 (|x| - Re x) bits.
// - Kummer's transformation M(a; b; x) = e^x M(b - a; b; -x) for Re x < 0, so
//   that the series always runs on a point of the right half plane; when
//   b - a is zero or a negative integer it is then a polynomial.
// Each series counts the bits it cancels (its largest term against its sum).
// When more than LOSS_LIMIT bits are lost, fewer than 72 correct digits
// remain, and ("qconfhyp", 6) is reported with the value reached.
// Every loop is bounded: the series runs at most MAX_TERMS terms; beyond that
// the value is reported as a loss of precision.
#include <cmath>
#include <cstdint>

#include "func/complex_series.h"
#include "core/numerr.h"
#include "func/qfunc.h"

namespace {

constexpr int MAX_TERMS = 20000;
constexpr int LOSS_LIMIT = 96;  // 336 - 96 = 240 bits, 72 digits

// If c is zero or a negative integer, -c; otherwise -1.
std::int32_t nonpositive_integer(const qword* c)
{
    if (!is_zero(im(c)))
        return -1;
    if (is_zero(re(c)))
        return 0;
    if (!is_negative(re(c)) || approximate(re(c)) < -1e9)
        return -1;
    qnumber f;
    qfloor(re(c), f);
    if (qcmp(f, re(c)) != 0)
        return -1;
    std::int32_t n;
    qintfrac(re(c), &n, f);
    return -n;
}

struct Series {
    bool complete;  // the stop test held, or the series ended
    int loss;       // bits cancelled: largest term over the sum, as exponent words
};

// s = sum over n < terms of (a)_n / (b)_n x^n / n!, stopping early by the
// full-precision test or when a + n reaches zero. b + n must not reach zero
// before `terms`.
Series power_series(const qword* a, const qword* b, const qword* x, qword* s, std::int32_t terms)
{
    qcomplex A, B, t, q;
    qcmov(a, A);
    qcmov(b, B);
    qcmov(qcone, t);
    qcmov(qcone, s);
    const double ar = approximate(re(a)), ai = approximate(im(a));
    const double br = approximate(re(b)), bi = approximate(im(b));
    const double size = std::hypot(approximate(re(x)), approximate(im(x)));
    int top = magnitude(t);
    for (std::int32_t n = 1; n < terms; ++n) {
        if (is_zero(re(A)) && is_zero(im(A)))
            return {true, top - magnitude(s)};
        // t = t (A x) / (B n)
        qcmul(A, x, q);
        qcmul(q, t, t);
        qcdiv(B, t, t);
        divide_by(n, t);
        qcadd(t, s, s);
        top = std::max(top, magnitude(t));
        qcadd(qcone, A, A);
        qcadd(qcone, B, B);
        // The later terms shrink once n is past both parameters' real parts
        // and the ratio of consecutive terms is below 1.
        if (n > -ar && n > -br && negligible(s, t) &&
            std::hypot(ar + n, ai) * size < std::hypot(br + n, bi) * (n + 1))
            return {true, top - magnitude(s)};
    }
    return {terms < MAX_TERMS, top - magnitude(s)};
}

}  // namespace

void qconfhyp(const qword* a, const qword* b, const qword* x, qword* w)
{
    qcomplex pa, pb, px, s;
    qcmov(a, pa);
    qcmov(b, pb);
    qcmov(x, px);
    const std::int32_t ends = nonpositive_integer(pa), pole = nonpositive_integer(pb);
    if (pole >= 0 && (ends < 0 || ends > pole)) {
        // The terms before the pole, then the overflow values with their signs.
        power_series(pa, pb, px, s, std::min(pole + 1, MAX_TERMS));
        qsetmax(re(s));
        qsetmax(im(s));
        qcmov(s, w);
        return;
    }
    // Terms the series needs: past the largest, near n = |x|, until they
    // fall 2^-340 below it.
    const double size = std::hypot(approximate(re(px)), approximate(im(px)));
    const double needed = size + 25 * std::sqrt(size) + 400 + std::hypot(approximate(re(pa)), approximate(im(pa))) +
                          std::hypot(approximate(re(pb)), approximate(im(pb)));
    Series r;
    if (ends < 0 && needed > MAX_TERMS) {
        r = {false, 0};
        qcmov(qczero, s);
    } else if (ends >= 0 || !is_negative(re(px))) {
        r = power_series(pa, pb, px, s, ends >= 0 ? std::min(ends + 1, MAX_TERMS) : MAX_TERMS);
    } else {
        // e^x M(b - a; b; -x)
        qcomplex c;
        qcsub(pa, pb, c);
        qcneg(px);
        r = power_series(c, pb, px, s, MAX_TERMS);
        qcneg(px);
        exp_times(px, s, s);
    }
    if (!r.complete || r.loss > LOSS_LIMIT)
        numerr("qconfhyp", 6);
    qcmov(s, w);
}
