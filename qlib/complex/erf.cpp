// The error function erf z and the Faddeeva function w(z) = e^(-z^2) erfc(-iz).
//
// Both are reduced to one quadrant by their symmetries: erf(-z) = -erf z,
// erf(conj z) = conj erf z; w(-conj z) = conj w(z), and below the real axis
// w(z) = 2 e^(-z^2) - w(-z). In the first quadrant three methods share the
// plane. They are described for w at zeta = a + ib; erf at u = x + iy uses
// erf u = 1 - e^(-u^2) conj w(y + ix), so there a = y and b = x.
//
// - Power series, for |zeta| below ASYMPTOTIC_RADIUS where it is cheaper than
//   the fraction: erf u = (2/sqrt pi) u sum (-u^2)^n / (n! (2n+1)), or,
//   where Re u^2 is the larger part (near the real axis of u), the series of
//   positive-real-part terms erf u = (2/sqrt pi) u e^(-u^2) sum (2u^2)^n /
//   (2n+1)!!. The chosen series cancels about 2.9 min(x, y)^2 bits; from
//   min(x, y) = 2 on (11.5 bits) the first is summed in extended fixed-point
//   precision instead (erf_series.cpp), which cancels nothing. w follows from
//   erfc(b + ia): as 1 - erf up to b = 1.5 (at most 3 bits lost), beyond in
//   the same extended precision. The 336-bit series stops when the term can
//   no longer change either part of the sum (2^-340), after about
//   e |zeta|^2 + 80 terms.
// - Laplace's continued fraction in its even (Jacobi) form,
//   w = (i zeta / sqrt pi) / (zeta^2 - 1/2 - (1*2/4) / (zeta^2 - 5/2 -
//   (3*4/4) / (zeta^2 - 9/2 - ...))), from b = 2 on where it is the cheaper
//   (fraction_cheaper: on the real axis of erf from x = 7), evaluated
//   from the bottom after 3800 / b^2 + 32 levels: calibrated against
//   mpmath, which needs 3675 / b^2 + 26 levels for 2^-345 anywhere in the
//   region. The fraction converges to w itself, with no cancellation.
// - The asymptotic expansion w ~ (i / (sqrt pi zeta)) sum (2n-1)!! /
//   (2 zeta^2)^n for |zeta| >= ASYMPTOTIC_RADIUS, stopped when the term falls
//   below 2^-340 of both parts of the sum; its least term is about
//   e^(-|zeta|^2), below 2^-369 there. Close to the real axis (b < 1) the
//   exponentially small e^(-zeta^2), which the expansion cannot see, is added
//   back: it is the whole real part of w on the real axis. For erf that term
//   cancels the 1 exactly, so erf u = -e^(-u^2) conj(expansion) there.
//
// Measured against mpmath at 130 digits and MPFR at 400 bits (tests/complex),
// in units of 2^-336 of the larger part of the result: under 30 on the real
// axis and 20 on the imaginary axis, under 700 in the series and fraction
// regions (near the diagonals included), under 10 for |z| >= 1000; for
// |z| up to 130 up to 8000, which is the condition number 2|z|^2 of
// e^(-z^2). So about 98 correct digits of the 101 wherever the function is
// well conditioned.
#include <cmath>
#include <cstdint>

#include "complex/complex_series.h"
#include "complex/erf_series.h"
#include "func/qfunc.h"

namespace {

constexpr double ASYMPTOTIC_RADIUS = 16;
constexpr double FRACTION_FROM = 2;  // below, the fraction needs more than 900 levels
constexpr double STOKES_HEIGHT = 1;
constexpr double EXTENDED_FROM = 2;  // the 336-bit series would cancel 11.5 bits there
constexpr double EXTENDED_ERFC_FROM = 1.5;  // 1 - erf would cancel 3 bits there
constexpr int MAX_TERMS = 4000;  // the series needs fewer than 1000 terms inside its region

void conjugate(qword* z)
{
    if (!is_zero(im(z)))
        qneg(im(z));
}

// 1 / sqrt(pi) and 2 / sqrt(pi).
void inverse_sqrtpi(qword* c)
{
    qmov(qtwo_sqrtpi, c);
    scale2(c, -1);
}

// Which series, and its sum, for u in the first quadrant:
// with_exp false: S = sum (-u^2)^n / (n! (2n+1)), erf u = (2/sqrt pi) u S;
// with_exp true:  S = sum (2u^2)^n / (2n+1)!!,  erf u = (2/sqrt pi) u e^(-u^2) S.
// Each sums terms whose variable has a real part >= 0, so it cancels only
// through the imaginary part: about 2.9 min(x, y)^2 bits.
bool erf_series(const qword* u, qword* s)
{
    const double x = approximate(re(u)), y = approximate(im(u));
    if (std::min(x, y) > EXTENDED_FROM) {
        erf_series_extended(u, s);
        return false;
    }
    const bool with_exp = x > y && x * x > 1.5;
    qcomplex v, t;
    qcmul(u, u, v);
    if (with_exp) {
        scale2(re(v), 1);
        scale2(im(v), 1);
    } else {
        qcneg(v);
    }
    qcmov(qcone, t);
    qcmov(qcone, s);
    // On an axis v is real, and so is every term: one real product a term.
    const bool real = is_zero(im(v));
    for (std::int32_t n = 1; n < MAX_TERMS; ++n) {
        if (real)
            qmul(re(v), re(t), re(t));
        else
            qcmul(v, t, t);
        if (with_exp) {
            divide_by(2 * n + 1, t);
        } else {
            // t (2n - 1) / (n (2n + 1)): the term (-u^2)^n / (n! (2n + 1)) from the last
            qnumber k;
            integer(2 * n - 1, k);
            qmuli(k, re(t), re(t));
            qmuli(k, im(t), im(t));
            if (n < 180) {
                divide_by(n * (2 * n + 1), t);
            } else {
                divide_by(n, t);
                divide_by(2 * n + 1, t);
            }
        }
        qcadd(t, s, s);
        if (negligible(s, t))
            break;
    }
    return with_exp;
}

// The asymptotic sum (i / (sqrt pi zeta)) sum (2n-1)!! / (2 zeta^2)^n, with
// false if its terms start to grow before they reach 2^-340 of the sum
// (never from |zeta| >= 16 on).
bool faddeeva_asymptotic(const qword* zeta, qword* w)
{
    qcomplex q, t, s, c;
    qcmov(qcone, s);
    // From |zeta| = 2^170 on, 1 / (2 zeta^2) is below 2^-341: the sum is 1.
    if (magnitude(zeta) < QEXP_ONE + 170) {
        qcmul(zeta, zeta, q);
        scale2(re(q), 1);
        scale2(im(q), 1);
        qcdiv(q, qcone, q);
        qcmov(qcone, t);
        int previous = magnitude(t);
        for (std::int32_t n = 1;; ++n) {
            qcmul(q, t, t);
            qnumber k;
            integer(2 * n - 1, k);
            qmul(k, re(t), re(t));
            qmul(k, im(t), im(t));
            qcadd(t, s, s);
            if (negligible(s, t))
                break;
            if (magnitude(t) > previous || n >= MAX_TERMS)
                return false;
            previous = magnitude(t);
        }
    }
    // i / (sqrt pi zeta) times the sum
    qclear(re(c));
    inverse_sqrtpi(im(c));
    qcdiv(zeta, c, c);
    qcmul(c, s, w);
    return true;
}

// Whether the continued fraction is cheaper than the power series at
// zeta = a + ib, |zeta| < 16, b >= FRACTION_FROM; costs in multiplications
// of 336-bit numbers, as measured: a level of the fraction about 20, a term
// of the 336-bit series 10, a term of the extended series 12 (L / 9)^2 for
// its L limbs; the series takes about e |zeta|^2 + 80 terms.
bool fraction_cheaper(double a, double b, bool extended)
{
    if (b < FRACTION_FROM)
        return false;
    const double r2 = a * a + b * b;
    const double limbs = (1.4427 * r2 + 380) / 64 + 2;
    const double term = extended ? 12 * (limbs / 9) * (limbs / 9) : 10;
    return 20 * (3800 / (b * b) + 32) < (M_E * r2 + 80) * term;
}

// w(zeta) by the continued fraction, for b = Im zeta >= FRACTION_FROM.
void faddeeva_fraction(const qword* zeta, qword* w)
{
    const double b = approximate(im(zeta));
    const std::int32_t levels = static_cast<std::int32_t>(3800 / (b * b)) + 32;
    qcomplex z2, t;
    qnumber c, m, r, k;
    qcmul(zeta, zeta, z2);
    // t = zeta^2 - (4 levels + 1) / 2
    integer(4 * levels + 1, c);
    scale2(c, -1);
    qcmov(z2, t);
    qsub(c, re(t), re(t));
    for (std::int32_t j = levels - 1; j >= 0; --j) {
        // t = zeta^2 - (4j + 1) / 2 - d / t with d = (2j + 1)(2j + 2) / 4,
        // d / t = d conj(t) / |t|^2
        qmul(re(t), re(t), m);
        qmul(im(t), im(t), r);
        qadd(r, m, m);
        integer((2 * j + 1) * (j + 1), k);
        scale2(k, -1);
        qdiv(m, k, r);
        qmul(r, re(t), re(t));
        qmul(r, im(t), im(t));
        integer(4 * j + 1, c);
        scale2(c, -1);
        qadd(c, re(t), re(t));
        qsub(re(t), re(z2), re(t));
        qadd(im(z2), im(t), im(t));
    }
    qcomplex num;
    inverse_sqrtpi(c);
    qmul(c, re(zeta), im(num));
    qmul(c, im(zeta), re(num));
    qneg(re(num));
    qcdiv(t, num, w);
}

// e^(-z^2) for the series and the near-axis term.
void exp_minus_square(const qword* z, qword* out)
{
    qcomplex v;
    qcmul(z, z, v);
    qcneg(v);
    exp_times(v, qcone, out);
}

// w(zeta) for zeta in the closed first quadrant.
void faddeeva_quadrant(const qword* zeta, qword* w)
{
    const double a = approximate(re(zeta)), b = approximate(im(zeta));
    const double radius = std::hypot(a, b);
    if (radius >= ASYMPTOTIC_RADIUS && faddeeva_asymptotic(zeta, w)) {
        // The term e^(-zeta^2) is left out where it lies below the range
        // (forming zeta^2 there would report an overflow for nothing).
        if (b < STOKES_HEIGHT && b * b - a * a > EXP_BELOW_RANGE) {
            qcomplex e;
            exp_minus_square(zeta, e);
            qcadd(e, w, w);
        }
        return;
    }
    if (fraction_cheaper(a, b, b > EXTENDED_ERFC_FROM)) {
        faddeeva_fraction(zeta, w);
        return;
    }
    // From erfc(u), u = b + ia = i conj(zeta): w = e^(-zeta^2) conj erfc u.
    qcomplex u, s, e, p;
    qmov(im(zeta), re(u));
    qmov(re(zeta), im(u));
    exp_minus_square(zeta, e);
    if (b > EXTENDED_ERFC_FROM) {
        // erfc u in extended precision: 1 - erf u would cancel 1.44 (b^2 - a^2) bits
        erfc_series_extended(u, p);
        conjugate(p);
        qcmul(e, p, w);
        return;
    }
    // In the exponential form e^(-u^2) = 1 / conj e^(-zeta^2) cancels, leaving
    // w = e^(-zeta^2) - (2/sqrt pi) conj(u S).
    const bool with_exp = erf_series(u, s);
    qcmul(u, s, p);
    qmul(qtwo_sqrtpi, re(p), re(p));
    qmul(qtwo_sqrtpi, im(p), im(p));
    conjugate(p);
    if (with_exp) {
        qcsub(p, e, w);
    } else {
        qcsub(p, qcone, p);
        qcmul(e, p, w);
    }
}

// erf u for u in the closed first quadrant.
void erf_quadrant(const qword* u, qword* w)
{
    const double x = approximate(re(u)), y = approximate(im(u));
    const double radius = std::hypot(x, y);
    // erf u = 1 - e^(-u^2) conj w(y + ix), by the expansion or the fraction.
    qcomplex zeta, f, v;
    qmov(im(u), re(zeta));
    qmov(re(u), im(zeta));
    bool done = false, stokes = false;
    if (radius >= ASYMPTOTIC_RADIUS) {
        // Where e^(-u^2) is below the range, erf u is 1 to the last place.
        if (y * y - x * x < EXP_BELOW_RANGE) {
            qcmov(qcone, w);
            return;
        }
        done = faddeeva_asymptotic(zeta, f);
        stokes = x < STOKES_HEIGHT;
    }
    if (!done && fraction_cheaper(y, x, std::min(x, y) > EXTENDED_FROM)) {
        faddeeva_fraction(zeta, f);
        done = true;
    }
    if (done) {
        conjugate(f);
        qcmul(u, u, v);
        qcneg(v);
        exp_times(v, f, f);
        if (stokes) {
            qcneg(f);
            qcmov(f, w);
        } else {
            qcsub(f, qcone, w);
        }
        return;
    }
    qcomplex s, p;
    const bool with_exp = erf_series(u, s);
    qcmul(u, s, p);
    if (with_exp) {
        qcmul(u, u, v);
        qcneg(v);
        exp_times(v, p, p);
    }
    qmul(qtwo_sqrtpi, re(p), re(w));
    qmul(qtwo_sqrtpi, im(p), im(w));
}

}  // namespace

// erf z: the first-quadrant value, then the signs put back by the
// symmetries (a zero part keeps the sign the symmetry gives it).
void qcerf(const qword* z, qword* w)
{
    qcomplex u;
    qcmov(z, u);
    const bool negated = is_negative(re(u));
    if (negated) {
        qneg(re(u));
        qneg(im(u));
    }
    const bool conjugated = is_negative(im(u));
    if (conjugated)
        qneg(im(u));
    if (is_zero(re(u)) && is_zero(im(u)))
        qcmov(qczero, w);
    else
        erf_quadrant(u, w);
    if (negated) {
        qneg(re(w));
        qneg(im(w));
    }
    if (conjugated)
        qneg(im(w));
}

// w(z) = e^(-z^2) erfc(-iz): in the upper half plane from the first
// quadrant by w(-conj z) = conj w(z); below the real axis by
// w(z) = 2 e^(-z^2) - w(-z).
void qcerfw(const qword* z, qword* w)
{
    qcomplex zeta, f;
    qcmov(z, zeta);
    const bool below = is_negative(im(zeta)) && !is_zero(im(zeta));
    if (below)
        qcneg(zeta);
    const bool mirrored = is_negative(re(zeta)) && !is_zero(re(zeta));
    if (mirrored)
        qneg(re(zeta));
    re(zeta)[0] = 0;
    im(zeta)[0] = 0;
    faddeeva_quadrant(zeta, f);
    if (mirrored)
        conjugate(f);
    // Below the axis the term 2 e^(-z^2) is zero where it lies below the
    // range (forming z^2 there would report an overflow for nothing).
    const double x = approximate(re(z)), y = approximate(im(z));
    if (below && y * y - x * x < EXP_BELOW_RANGE) {
        qcneg(f);
    } else if (below) {
        qcomplex e;
        exp_minus_square(z, e);
        scale2(re(e), 1);
        scale2(im(e), 1);
        qcsub(f, e, f);
    }
    qcmov(f, w);
}
