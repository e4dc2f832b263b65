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
// - The asymptotic expansion for |x| >= 200, or wherever both of its series
//   end (a or b - a an integer of the right sign: then it is exact, as for
//   M(1; 2; x) = (e^x - 1) / x), with the gamma function's logarithm for the
//   factors. Its least term is about e^-|x| times a power of |x|, so it
//   reaches 2^-340 from |x| near 240 on for moderate parameters; it is used
//   when its terms fall below 2^-340 of its sums before they grow again.
// Each series counts the bits it cancels (its largest term against its sum).
// When more than LOSS_LIMIT bits are lost, the last places are no longer
// right, and ("qconfhyp", 6) is reported with the value reached; when the
// largest term lies NOTHING_LEFT bits above the sum, the sum is rounding
// noise, and ("qconfhyp", 5) is reported with zero.
// The largest term of the series is estimated first; where it lies beyond
// the range, the series is summed scaled down by a power of two and scaled
// back at the end, so that a value in range comes out without a report and
// one beyond it reports its overflow once, instead of every term doing so.
// Every loop is bounded: the series and the expansion run at most MAX_TERMS
// terms; the series is not started when it would need more (|x| beyond about
// 16000), and a value that no method reaches is reported as a loss of
// precision.
//
// Measured against mpmath at 130 digits (tests/complex/confhyp_test.cpp), in
// units of 2^-336 of the larger part, for the values that come without a
// report: under 110 for small real arguments, 250 for x = -150..-20, 560 for
// the expansion's exact cases and parameters up to 50, 1200 for complex x
// with |x| = 5..25. Where the series cancels more (x far from the positive
// real axis, large negative a), the report comes with values that were
// measured up to 2^32 units off in the table, and 2^88 at digits 99 for
// M(-1.42882; 57.3978; -0.276609 + 63.0861i).
#include <cmath>
#include <cstdint>

#include "complex/complex_series.h"
#include "core/numerr.h"
#include "func/expword.h"
#include "func/qfunc.h"

namespace {

constexpr int MAX_TERMS = 20000;
constexpr int LOSS_LIMIT = 8;  // bits: the error stays within a few thousand units
// A sum whose largest term lies this many bits above it holds only the
// rounding errors of its terms: no digit of it is right.
constexpr int NOTHING_LEFT = 320;
// log2 of the largest term of a scaled series (the range ends near 2^16641).
constexpr int SCALED_PEAK = 12000;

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

// log2 of the largest term of the power series of M(a; b; x) over n < terms,
// estimated in double precision from the ratios of consecutive terms.
double peak_bits(const qword* a, const qword* b, const qword* x, std::int32_t terms)
{
    const double ar = approximate(re(a)), ai = approximate(im(a));
    const double br = approximate(re(b)), bi = approximate(im(b));
    const double size = std::hypot(approximate(re(x)), approximate(im(x)));
    double bits = 0, peak = 0;
    for (std::int32_t n = 1; n < terms; ++n) {
        const double upper = std::hypot(ar + n - 1, ai);
        if (upper == 0 || size == 0)
            break;
        bits += std::log2(upper * size / (std::hypot(br + n - 1, bi) * n));
        peak = std::max(peak, bits);
        // Past both parameters and with the ratio below 1 the terms only fall.
        if (n > -ar && n > -br && bits < peak - 400 && upper * size < std::hypot(br + n, bi) * (n + 1))
            break;
    }
    return peak;
}

// s = 2^-scale sum over n < terms of (a)_n / (b)_n x^n / n!, stopping early
// by the full-precision test or when a + n reaches zero. b + n must not
// reach zero before `terms`. The scale keeps terms beyond the range from
// overflowing on the way.
Series power_series(const qword* a, const qword* b, const qword* x, qword* s, std::int32_t terms, int scale = 0)
{
    qcomplex A, B, t, q;
    qcmov(a, A);
    qcmov(b, B);
    qcmov(qcone, t);
    scale2(re(t), -scale);
    qcmov(t, s);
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

// s = sum over n of (p)_n (q)_n / n! v^n, the divergent sum of the
// asymptotic expansion, taken until the term falls below 2^-340 of the sum
// (complete) or, past its smallest term, starts to grow again (not
// complete); it ends when p + n or q + n reaches zero.
Series asymptotic_sum(const qword* p, const qword* q, const qword* v, qword* s)
{
    qcomplex P, Q, t, r;
    qcmov(p, P);
    qcmov(q, Q);
    qcmov(qcone, t);
    qcmov(qcone, s);
    int top = magnitude(t), least = top;
    for (std::int32_t n = 1; n < MAX_TERMS; ++n) {
        if ((is_zero(re(P)) && is_zero(im(P))) || (is_zero(re(Q)) && is_zero(im(Q))))
            return {true, top - magnitude(s)};
        qcmul(P, Q, r);
        qcmul(r, v, r);
        qcmul(r, t, t);
        divide_by(n, t);
        qcadd(t, s, s);
        const int m = magnitude(t);
        top = std::max(top, m);
        if (negligible(s, t) && m <= least)
            return {true, top - magnitude(s)};
        if (m > least + 2 && least < top)
            return {false, top - magnitude(s)};
        least = std::min(least, m);
        qcadd(qcone, P, P);
        qcadd(qcone, Q, Q);
    }
    return {false, top - magnitude(s)};
}

// M(a; b; x) for large |x| from its two asymptotic series:
//   M = Gamma(b) / Gamma(a) e^x x^(a-b) sum (b-a)_n (1-a)_n / n! x^-n
//     + Gamma(b) / Gamma(b-a) e^(+-i pi a) x^-a sum (a)_n (a-b+1)_n / n! (-x)^-n,
// the upper sign where Im x >= 0. Each part is formed as e^(its logarithm)
// times its sum, so that neither overflows on the way; a part whose 1/Gamma
// vanishes (a, or b - a, zero or a negative integer) is left out.
Series asymptotic(const qword* a, const qword* b, const qword* x, bool with_first, bool with_second, qword* m)
{
    qcomplex lx, lgb, v, e, c, p, q, s, part;
    qclog(x, lx);
    qlgam(b, lgb);
    qcdiv(x, qcone, v);
    qcmov(qczero, m);
    Series total = {true, 0};
    int largest = 0;
    if (with_first) {
        // e^(ln Gamma(b) - ln Gamma(a) + x + (a - b) ln x), the difference of
        // the logarithms of the gamma function first: they may be far larger
        // than it (a = b = 10^4000), and x added to one of them would be
        // rounded away.
        qlgam(a, c);
        qcsub(c, lgb, e);
        qcsub(b, a, c);
        qcmul(c, lx, c);
        qcadd(c, e, e);
        qcadd(x, e, e);
        qcsub(a, b, p);
        qcsub(a, qcone, q);
        const Series r = asymptotic_sum(p, q, v, s);
        exp_times(e, s, part);
        qcadd(part, m, m);
        largest = magnitude(part);
        total = {r.complete, r.loss};
    }
    if (with_second) {
        // e^(ln Gamma(b) - ln Gamma(b - a) - a (ln x -+ i pi))
        qcmov(lx, c);
        qnumber pi;
        qmov(qpi, pi);
        if (is_negative(im(x)) && !is_zero(im(x)))
            qadd(pi, im(c), im(c));
        else
            qsub(pi, im(c), im(c));
        qcmul(a, c, p);
        qcsub(a, b, c);
        qlgam(c, c);
        qcsub(c, lgb, e);
        qcsub(p, e, e);
        qcsub(b, a, q);
        qcadd(qcone, q, q);
        qcneg(v);
        const Series r = asymptotic_sum(a, q, v, s);
        exp_times(e, s, part);
        qcadd(part, m, m);
        largest = std::max(largest, magnitude(part));
        total = {total.complete && r.complete, std::max(total.loss, r.loss)};
    }
    total.loss = std::max(total.loss, largest - magnitude(m));
    return total;
}

// s := s 2^scale. Where that lies beyond the range, s becomes the overflow
// value with the signs of its parts, reported when `significant` (a sum
// with no digit left reports its loss instead, later); false after a report.
bool scale_up(int scale, bool significant, qword* s)
{
    if (scale == 0)
        return true;
    if (magnitude(s) + scale > QEXP_MAX) {
        if (significant)
            numerr("qconfhyp", 3);
        qsetmax(re(s));
        if (!is_zero(im(s)))
            qsetmax(im(s));
        return !significant;
    }
    scale2(re(s), scale);
    scale2(im(s), scale);
    return true;
}

// w = s, reporting a loss of precision where the method fell short: a
// partial loss with the value reached, or the total loss with zero, since
// that value holds no right digit.
void report_loss(Series r, const qword* s, qword* w)
{
    if (r.loss >= NOTHING_LEFT) {
        numerr("qconfhyp", 5);
        qcmov(qczero, w);
        return;
    }
    if (!r.complete || r.loss > LOSS_LIMIT)
        numerr("qconfhyp", 6);
    qcmov(s, w);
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
    if (is_zero(re(px)) && is_zero(im(px))) {  // the first term alone; the expansion would take ln 0
        qcmov(qcone, w);
        return;
    }
    // The series can be summed when its terms shrink by the last term it may
    // take, and when its stop test can be trusted before then: from n past
    // -Re a and -Re b on the ratio of consecutive terms only falls.
    const double size = std::hypot(approximate(re(px)), approximate(im(px)));
    const double ar = approximate(re(pa)), ai = approximate(im(pa));
    const double br = approximate(re(pb)), bi = approximate(im(pb));
    const double last = MAX_TERMS - 1;
    const bool summable = ends >= 0 || (-ar < last && -br < last &&
                                        std::hypot(ar + last, ai) * size < 0.5 * std::hypot(br + last, bi) * last);
    Series r = {false, 0};
    qcmov(qczero, s);
    // The expansion where |x| is large enough for its least term
    // (about e^-|x|) to fall below 2^-340, or where both its series end;
    // not where b is a pole of Gamma(b) (a polynomial here).
    qcomplex c;
    qcsub(pa, pb, c);
    const std::int32_t second_ends = nonpositive_integer(c);  // b - a
    qcsub(pa, qcone, c);
    const bool first_ends = ends >= 0 || second_ends >= 0 || nonpositive_integer(c) >= 0;  // 1 - a
    qcsub(pb, pa, c);
    qcadd(qcone, c, c);
    const bool second_sum_ends = second_ends >= 0 || ends >= 0 || nonpositive_integer(c) >= 0;  // a - b + 1
    if (pole < 0 && (size >= 200 || (first_ends && second_sum_ends))) {
        r = asymptotic(pa, pb, px, ends < 0, second_ends < 0, s);
        // A part beyond the range has reported its overflow. Where the
        // series cannot be summed that value stands; where it can, the two
        // parts may cancel to a moderate M (b far larger than x:
        // M(2; 10^5; 300) = 1.006...), and the series gives it.
        if ((r.complete && r.loss <= LOSS_LIMIT) || (magnitude(s) == QEXP_MAX && !summable)) {
            qcmov(s, w);
            return;
        }
    }
    if (!summable) {
        // no series: the expansion's value stands, with the report
        report_loss(r, s, w);
        return;
    }
    // e^x M(b - a; b; -x) where Re x < 0, so that the series runs on -x.
    const bool transformed = ends < 0 && is_negative(re(px));
    if (transformed) {
        qcsub(pa, pb, c);
        qcmov(c, pa);  // b - a
        qcneg(px);
    }
    const std::int32_t terms = ends >= 0 ? std::min(ends + 1, MAX_TERMS) : MAX_TERMS;
    // Terms beyond the range are summed scaled down by 2^-scale, so that the
    // largest lies near 2^SCALED_PEAK; where even the first term would then
    // fall below the range, the series is not summed.
    const double peak = peak_bits(pa, pb, px, terms);
    const int scale = peak > SCALED_PEAK ? static_cast<int>(std::min(peak, 1e8)) - SCALED_PEAK : 0;
    // With a, b and x positive every term is positive and the sum exceeds
    // its largest term: a lower bound of log2 |M|.
    const bool positive = is_zero(im(pa)) && is_zero(im(pb)) && is_zero(im(px)) && !is_negative(re(pa)) &&
                          !is_negative(re(pb)) && !is_negative(re(px));
    const double least_bits = peak + (transformed ? -approximate(re(px)) / std::log(2.0) : 0);
    if (scale > QEXP_MAX - QEXP_BIAS - 400) {
        if (positive && least_bits > QEXP_MAX - QEXP_BIAS) {
            numerr("qconfhyp", 3);
            qcmov(qczero, w);
            qsetmax(re(w));
        } else {
            numerr("qconfhyp", 5);
            qcmov(qczero, w);
        }
        return;
    }
    r = power_series(pa, pb, px, s, terms, scale);
    if (transformed) {
        qcneg(px);
        if (approximate(re(px)) < EXP_BELOW_RANGE && scale > 0) {
            // e^x alone lies below the range: its exponent absorbs the scale.
            qnumber shift;
            integer(scale, shift);
            qmul(qln2, shift, shift);
            qadd(shift, re(px), re(px));
            exp_times(px, s, s);
        } else {
            exp_times(px, s, s);
            if (!scale_up(scale, r.loss < NOTHING_LEFT, s)) {
                qcmov(s, w);
                return;
            }
        }
    } else if (!scale_up(scale, r.loss < NOTHING_LEFT, s)) {
        qcmov(s, w);
        return;
    }
    report_loss(r, s, w);
}
