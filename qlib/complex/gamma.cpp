// qlgam and qcgamma: the logarithm of the gamma function and the gamma
// function of a complex argument.
//
// qlgam gives ln Gamma(z) on the branch continuous from the positive real
// axis: its imaginary part is the sum of the angles of the factors of the
// recurrence, not the principal angle of Gamma(z); on the negative real axis
// it is the limit from above (ln Gamma(-0.5) has imaginary part -pi,
// ln Gamma(-64.5) -65 pi). A negative imaginary part (or a negative zero) is
// worked with the conjugate, and the result conjugated.
//
// Method, for Im z >= 0, by region:
// - Re z >= 64, or Re z >= 0 and Im z >= 128: the Stirling series at v = z,
//   (v - 1/2) ln v - v + ln sqrt(2 pi) + S(v) with the 55-term tail S. Its
//   remainder is below sec^110(arg v / 2) times the first omitted term,
//   B_112 / (112 * 111 |v|^111): under 10^-111 at v >= 64 on the real axis
//   and falling as arg v grows with Re v >= 64, and under 10^-129 where
//   |v| >= 128 with |arg v| <= pi/2.
// - 0 <= Re z < 64, Im z < 128: the recurrence to 64 + t, z = n + t with
//   n = floor(Re z) and 0 <= Re t < 1 exact, P = z (z + 1) ... (63 + t), as a
//   difference of small terms (no term near ln 63! ~ 201 is rounded):
//     ln Gamma(z) = ln (n-1)! + D(t) - ln(P / c) - 2 pi i h,
//   c = n (n + 1) ... 63 an exact integer, D(t) = ln Gamma(64 + t) - ln 63!
//   = (63.5 + t) ln(1 + t/64) + t (ln 64 - 1) + S(64 + t) - S(64). The
//   imaginary part is the sum A of the factors' angles: the principal angle
//   of P plus 2 pi h, the number h of whole turns taken from the same sum in
//   double precision, which is within 10^-12 of A (each of at most 64 angles
//   in [0, pi/2] is good to a few units of 2^-53), while the angle of the
//   336-bit P is within 10^-99 of A - 2 pi h: so (sum - angle of P) / 2 pi
//   lies within 10^-12 of the integer h and rounds to it. So one 336-bit
//   arctangent serves instead of one a factor.
// - Re z < 0: the reflection Gamma(z) Gamma(1 - z) = pi / sin(pi z) with
//   z' = z + n, n = -floor(Re z), Re z' in [0, 1):
//   ln Gamma(z) = ln pi - ln sin(pi z') - ln Gamma(1 - z) - i pi n, where the
//   principal logarithm of sin(pi z') is the continuous one (its real part is
//   positive on the strip) and ln Gamma(1 - z) is that of the lower half
//   plane, Re(1 - z) > 1 (one level of recursion, to the first two regions).
//   sin(pi z') is taken at the exact distance min(x', 1 - x') of x' to an
//   integer (sin(pi (1 - z')) is the conjugate of sin(pi z')), so no digit is
//   lost next to a pole; from Im z >= 1 on, where sin(pi z') would overflow
//   long before its logarithm, ln sin(pi z') = pi y - i pi x' - ln 2 + i pi/2
//   + ln(1 - e^(2 pi i z')), and |e^(2 pi i z')| <= e^(-2 pi).
// Poles (Im z = 0 and Re z a non-positive integer, which every Re z <= -2^336
// is) report a singularity, under qlog (the logarithm of a zero product)
// above -64 and under qlgam below, and give the positive overflow value with
// imaginary part 0, so that Gamma there reports its overflow. No loop runs
// more than 64 times, whatever the argument.
// Accuracy, against mpmath at 130 digits (tests/data/gamma_complex.txt), in
// units of 2^-336 max(|part|, |z psi(z)|) (the part's own size, or the
// change that a last-place change of z makes): at most 4 where the series
// applies at once, 14 in the reflection, 190 on the recurrence and 117 on
// the real axis, the largest next to the minimum of |Gamma| near 1.46 where
// ln Gamma is -0.12 and |z psi(z)| vanishes (100 of 101 digits right; all
// 70 printed digits right in every case).
//
// qcgamma takes no logarithm where it can avoid one: Gamma(z) =
// 63! e^D(t) / P on the recurrence, Gamma(z) =
// (-1)^n pi / (sin(pi z') Gamma(1 - z)) for Re z < 0 while every factor stays
// in range (|Re z|, Im z < 1024), and Gamma(1 + z) / z next to 0, where
// ln Gamma(z) ~ ln(1/z) is large although Gamma is well-conditioned;
// elsewhere e^(ln Gamma(z)). On the real axis both take the real functions
// qlgamr and qgammar (the imaginary part of ln Gamma is then -pi times the
// count of negative factors, that of Gamma 0). Accuracy: within 41 units of
// 2^-336 |Gamma| max(1, |z psi(z)|) on the tables.
#include "complex/parts.h"
#include "complex/qcomplex.h"
#include "core/numerr.h"
#include "func/expword.h"
#include "func/qfunc.h"
#include "func/series.h"
#include "func/stirling.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// x >= 64 for a qnumber x, read from its sign and exponent words.
bool at_least_64(const qword* x) { return !is_negative(x) && x[1] >= QEXP_ONE + 6; }

// s = S(v), the Stirling tail: p(w) / v with w = (1/v)^2, p the polynomial
// of the table.
void tail(const qword* v, qword* s)
{
    qcomplex a1, w2;
    qnumber r, q, m, a, b;
    qcdiv(v, qcone, a1);
    qcmul(a1, a1, w2);
    qmov(re(w2), r);
    scale2(r, 1);
    qmul(re(w2), re(w2), q);
    qmul(im(w2), im(w2), m);
    qadd(m, q, q);
    stirling_sum_pair(r, q, a, b);
    qmul(a, re(w2), re(s));
    qadd(b, re(s), re(s));
    qmul(a, im(w2), im(s));
    qcmul(a1, s, s);
}

// ln Gamma(v) by the Stirling series, for v in the first region.
void stirling(const qword* v, qword* w)
{
    qcomplex logv, t, s;
    qclog(v, logv);
    qcmov(v, t);
    qsub(qhalf, re(t), re(t));
    qcmul(t, logv, t);
    qcsub(v, t, t);
    qadd(qln_sqrt2pi, re(t), re(t));
    tail(v, s);
    qcadd(s, t, w);
}

// d = D(t) = ln Gamma(64 + t) - ln 63! for t = t_r + iy, 0 <= t_r < 1,
// y >= 0: (63.5 + t) ln(1 + t/64) + t (ln 64 - 1) + S(64 + t) - S(64), with
// ln |1 + u| = log1p(2 Re u + |u|^2) / 2 for u = t/64, which has no
// cancellation, so that no term is larger than the result needs.
void difference(const qword* t, qword* d)
{
    const recurrence_constants& c = recurrence_table();
    qcomplex u, l, v, s;
    qnumber q, r;
    qcmov(t, u);
    scale2(re(u), -6);
    scale2(im(u), -6);
    qmul(re(u), re(u), q);
    qmul(im(u), im(u), r);
    qadd(r, q, q);
    qmov(re(u), r);
    scale2(r, 1);
    qadd(r, q, q);
    qlog1p(q, re(l));
    scale2(re(l), -1);
    qadd(qone, re(u), r);
    qatan2(im(u), r, im(l));

    qadd(small_integer(64), re(t), re(v));
    qmov(im(t), im(v));
    qcmov(v, u);
    qsub(qhalf, re(u), re(u));
    qcmul(u, l, d);
    qmul(c.log_64_minus_1, re(t), q);
    qadd(q, re(d), re(d));
    qmul(c.log_64_minus_1, im(t), q);
    qadd(q, im(d), im(d));
    tail(v, s);
    qsub(c.tail_64, re(s), re(s));
    qcadd(s, d, d);
}

// The recurrence for 0 <= Re z < 64: z = n + t with n = floor(Re z) and
// 0 <= Re t < 1 (exact), p = P = z (z + 1) ... (63 + t); returns n.
std::int32_t lift(const qword* z, qword* t, qword* p)
{
    std::int32_t n = 0;
    qintfrac(re(z), &n, re(t));
    qmov(im(z), im(t));
    qcmov(z, p);
    qcomplex f;
    qmov(im(t), im(f));
    for (std::int32_t j = n + 1; j < 64; ++j) {
        qadd(small_integer(j), re(t), re(f));
        qcmul(f, p, p);
    }
    return n;
}

// ln Gamma(z) for 0 <= Re z < 64, 0 <= Im z < 128, z not 0:
// ln (n-1)! + D(t) - ln(P / c) - 2 pi i h, c = n (n + 1) ... 63 exact.
void recurrence(const qword* z, qword* w)
{
    qcomplex t, p;
    const std::int32_t n = lift(z, t, p);
    qnumber c;
    qmov(qone, c);
    for (std::int32_t j = n > 1 ? n : 1; j < 64; ++j)
        qmuli(small_integer(j), c, c);
    qdiv(c, re(p), re(p));
    qdiv(c, im(p), im(p));

    const double x = qtod(re(t)), y = qtod(im(t));
    double angle_sum = 0;
    for (std::int32_t j = n; j < 64; ++j)
        angle_sum += std::atan2(y, x + j);
    qcomplex lambda;
    qclog(p, lambda);
    const std::int32_t turns =
        static_cast<std::int32_t>(std::nearbyint((angle_sum - qtod(im(lambda))) / (2 * std::numbers::pi)));
    if (turns != 0) {
        qnumber h, two_pi;
        ltoq(&turns, h);
        pi_scaled(1, two_pi);
        qmul(two_pi, h, h);
        qadd(h, im(lambda), im(lambda));
    }
    difference(t, w);
    qcsub(lambda, w, w);
    if (n > 1)
        qadd(recurrence_table().log_factorial[n - 1], re(w), re(w));
}

// The reflection's reduction of z (Re z < 0) to z' = z + n, n = -floor(Re z),
// Re z' in [0, 1): x' = Re z - floor(Re z) is exact for |Re z| >= 1, and so
// is d = 1 - x' for x' > 1/2 (x' and 1 are then within a factor 2); for
// Re z in (-1, 0), d = -Re z exactly. floor_x receives floor(Re z) = -n.
void reduce(const qword* z, qword* zp, qword* d, qword* floor_x)
{
    qfloor(re(z), floor_x);
    qsub(floor_x, re(z), re(zp));
    qmov(im(z), im(zp));
    if (re(z)[1] < QEXP_ONE) {
        qmov(re(z), d);
        qneg(d);
    } else {
        qsub(re(zp), qone, d);
    }
}

// s = sin(pi z') for z' = x' + iy, 0 <= x' < 1, from the nearer integer:
// sin(pi (1 - z')) = conj sin(pi z'), with d the exact 1 - x'.
void sin_pi(const qword* zp, const qword* d, qword* s)
{
    qcomplex u;
    const bool upper_half = qcmp(re(zp), qhalf) > 0;
    qmov(upper_half ? d : re(zp), re(u));
    qmul(qpi, re(u), re(u));
    qmul(qpi, im(zp), im(u));
    qcsin(u, s);
    if (upper_half)
        qneg(im(s));
}

// ln sin(pi z') for z' = x' + iy, 0 <= x' < 1, y >= 0, z' not 0.
void log_sin_pi(const qword* zp, const qword* d, qword* w)
{
    const qword* y = im(zp);
    if (y[1] < QEXP_ONE) {  // y < 1
        qcomplex s;
        sin_pi(zp, d, s);
        qclog(s, w);
        return;
    }
    // pi y - ln 2 + i pi (1/2 - x') + ln(1 - e^(2 pi i z'))
    qcomplex e;
    qnumber two_pi, t;
    pi_scaled(1, two_pi);
    qmul(two_pi, y, re(e));
    qneg(re(e));
    qmul(two_pi, re(zp), im(e));
    qcexp(e, e);
    qcsub(e, qcone, e);
    qclog(e, w);
    qmul(qpi, y, t);
    qsub(qln2, t, t);
    qadd(t, re(w), re(w));
    qsub(re(zp), qhalf, t);
    qmul(qpi, t, t);
    qadd(t, im(w), im(w));
}

// ln pi, computed once on first use.
const qword* ln_pi()
{
    static qnumber value;
    static bool ready = false;
    if (!ready) {
        qlog(qpi, value);
        ready = true;
    }
    return value;
}

void lgamma_upper(const qword* z, qword* w);

// ln Gamma(z) for Re z < 0, Im z >= 0, z not a pole.
void reflection(const qword* z, qword* w)
{
    // ln Gamma(1 - z) in the lower half plane is the conjugate of ln Gamma at
    // 1 - Re z + i Im z.
    qcomplex l, zp, ls, t;
    qsub(re(z), qone, re(l));
    qmov(im(z), im(l));
    lgamma_upper(l, l);
    qneg(im(l));

    qnumber floor_x, d;
    reduce(z, zp, d, floor_x);
    log_sin_pi(zp, d, ls);

    qmov(ln_pi(), re(t));
    qmul(qpi, floor_x, im(t));  // -pi n
    qcsub(ls, t, t);
    qcsub(l, t, w);
}

void lgamma_upper(const qword* z, qword* w)
{
    if (is_negative(re(z)) && !is_zero(re(z)))
        reflection(z, w);
    else if (at_least_64(re(z)) || im(z)[1] >= QEXP_ONE + 7)  // Re z >= 64 or Im z >= 128
        stirling(z, w);
    else
        recurrence(z, w);
}

// Gamma(z) for Re z >= 0, Im z >= 0, z not 0: e^S(v) / P with the lift of
// the recurrence (no logarithm of P), e^S(z) where the series applies at once.
void gamma_right(const qword* z, qword* w)
{
    qcomplex t;
    if (at_least_64(re(z)) || im(z)[1] >= QEXP_ONE + 7) {
        stirling(z, t);
        qcexp(t, w);
        return;
    }
    // 63! e^D(t) / P
    qcomplex p, e;
    lift(z, t, p);
    difference(t, e);
    qcexp(e, e);
    qmul(recurrence_table().factorial_63, re(e), re(e));
    qmul(recurrence_table().factorial_63, im(e), im(e));
    qcdiv(p, e, w);
}

// Gamma(z) for Im z >= 0, z not a pole.
void gamma_upper(const qword* z, qword* w)
{
    if (!is_negative(re(z)) || is_zero(re(z))) {
        gamma_right(z, w);
        return;
    }
    // Gamma(z) = (-1)^n pi / (sin(pi z') Gamma(1 - z)) while every factor
    // stays far inside the range (|Re z|, Im z < 1024: sin(pi z') below
    // e^3217, Gamma(1 - z) below 10^2637); beyond, through the logarithm.
    if (re(z)[1] >= QEXP_ONE + 10 || im(z)[1] >= QEXP_ONE + 10) {
        qcomplex l;
        reflection(z, l);
        qcexp(l, w);
        return;
    }
    qcomplex g, zp, s;
    qnumber floor_x, d;
    qsub(re(z), qone, re(g));
    qmov(im(z), im(g));
    gamma_right(g, g);
    qneg(im(g));  // Gamma(1 - z), the conjugate of Gamma(1 - Re z + i Im z)
    reduce(z, zp, d, floor_x);
    sin_pi(zp, d, s);
    qcmul(s, g, g);
    qcomplex numerator;
    qcmov(qczero, numerator);
    qmov(qpi, re(numerator));
    std::int32_t n = 0;
    qintfrac(floor_x, &n, d);
    if (n % 2 != 0)
        qneg(re(numerator));
    qcdiv(g, numerator, w);
}

// Is the real z (Im z = 0) zero or a negative integer?
bool is_pole(const qword* x)
{
    if (is_zero(x))
        return true;
    if (!is_negative(x))
        return false;
    qnumber f;
    qfloor(x, f);
    return qcmp(f, x) == 0;
}

}  // namespace

void qlgam(const qword* z, qword* w)
{
    qcomplex u;
    qcmov(z, u);
    const bool conjugate = is_negative(im(u));
    im(u)[0] = 0;
    if (is_zero(im(u)) && is_pole(re(u))) {
        numerr(is_negative(re(u)) && re(u)[1] >= QEXP_ONE + 6 ? "qlgam" : "qlog", 2);
        qcmov(qczero, w);
        qsetmax(re(w));
        return;
    }
    if (is_zero(im(u))) {
        // On the real axis the real functions give the same value for less:
        // ln |Gamma(x)|, and -pi n for the n negative factors.
        qnumber n;
        qclear(n);
        if (is_negative(re(u))) {
            qfloor(re(u), n);
            qmul(qpi, n, n);
        }
        qlgamr(re(u), re(w));
        qmov(n, im(w));
    } else {
        lgamma_upper(u, w);
    }
    if (conjugate)
        qneg(im(w));
}

void qcgamma(const qword* z, qword* w)
{
    if (is_zero(im(z))) {
        if (is_pole(re(z))) {
            qcomplex c;
            qlgam(z, c);  // the singularity report and the overflow value
            qcexp(c, w);
        } else {
            qgammar(re(z), re(w));
            qclear(im(w));
        }
        return;
    }
    qcomplex u;
    qcmov(z, u);
    const bool conjugate = is_negative(im(u));
    im(u)[0] = 0;
    if (re(u)[1] < QEXP_BIAS && im(u)[1] < QEXP_BIAS) {
        // |Re z|, |Im z| < 1/2: Gamma(z) = Gamma(1 + z) / z keeps the large
        // ln(1/z) out of the result.
        qcomplex c;
        qcadd(qcone, u, c);
        gamma_right(c, c);
        qcdiv(u, c, w);
    } else {
        gamma_upper(u, w);
    }
    if (conjugate)
        qneg(im(w));
}
