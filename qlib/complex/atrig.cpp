// Complex arcsine, arccosine and arctangent.
//
// asin z = -i ln(iz + sqrt(1 - z^2)) and acos z = pi/2 - asin z. Evaluated as
// written, iz + sqrt(1 - z^2) cancels for large |z| in one half-plane (from
// about |z| = 1e50 it is exactly 0) and near the cut x > 1, and pi/2 - asin z
// cancels wherever acos z is small. The same values come from the two roots
// s1 = sqrt(1 - z) and s2 = sqrt(1 + z), whose products only add:
//   asin z = atan2(x, Re(s1 s2))             + i asinh(Im(conj(s1) s2)),
//   acos z = 2 atan2(Re s1, Re s2)           + i asinh(Im(conj(s2) s1)).
// Im s1 has the sign of -y and Im s2 that of y, so each real and imaginary
// product is a sum of like-signed terms. On the real axis beyond +-1 the
// zero imaginary part is read with the sign of x: asin x = pi/2 + i acosh x
// for x > 1 and -pi/2 - i acosh|x| for x < -1, acos x = -i acosh x and
// pi + i acosh|x|, the values of the logarithmic formula, whose 1 - z^2 has
// a negative zero imaginary part for every real z.
//
// atan z = 1/2 atan2(2x, 1 - x^2 - y^2) + i/4 ln((x^2 + (y+1)^2) / (x^2 + (y-1)^2)).
// 1 - x^2 - y^2 is formed as (1 - |y|)(1 + |y|) - x^2, and the logarithm as
// ln(1 + 4|y| / (x^2 + (1 - |y|)^2)) with the sign of y, which keeps its digits
// when the quotient is near 1. From |z| = 2^170 on, atan z = +-pi/2 - 1/z to
// the last place, which needs no square that could overflow. The real part
// lies in [-pi/2, pi/2] on the side its formula gives: on the imaginary axis
// beyond +-i it is pi/2 with the sign word of x (the limit of the formula as
// x tends to that zero), inside it is 0. At z = +-i the report "qcatan"
// singularity and the imaginary part +-(overflow value).
//
// Accuracy, measured against MPC: each part within 8 units in the last place
// per unit of its condition number, over the whole range and near the cuts
// (5.1 the worst seen over some 20,000 arguments per function).
#include "complex/parts.h"
#include "complex/qcomplex.h"
#include "core/numerr.h"
#include "func/qfunc.h"

namespace {

// The roots s1 = sqrt(1 - z), s2 = sqrt(1 + z), with a zero imaginary part of
// z read with the sign word of the real part.
void roots(const qword* z, qword* s1, qword* s2)
{
    qcomplex m, p;
    qsub(re(z), qone, re(m));
    qadd(re(z), qone, re(p));
    qmov(im(z), im(p));
    if (is_zero(im(p)))
        im(p)[0] = re(z)[0];
    qmov(im(p), im(m));
    qneg(im(m));
    qcsqrt(m, s1);
    qcsqrt(p, s2);
}

// out = Re a * Re b - Im a * Im b  (real part of a b).
void real_of_product(const qword* a, const qword* b, qword* out)
{
    qnumber t, u;
    qmul(re(a), re(b), t);
    qmul(im(a), im(b), u);
    qsub(u, t, out);
}

// out = asinh(Re a * Im b - Im a * Re b)  (of the imaginary part of conj(a) b).
void asinh_of_cross(const qword* a, const qword* b, qword* out)
{
    qnumber t, u;
    qmul(re(a), im(b), t);
    qmul(im(a), re(b), u);
    qsub(u, t, t);
    qasinh(t, out);
}

}  // namespace

void qcasin(const qword* z, qword* w)
{
    qcomplex s1, s2;
    qnumber r, real, imag;
    roots(z, s1, s2);
    real_of_product(s1, s2, r);
    qatan2(re(z), r, real);
    asinh_of_cross(s1, s2, imag);
    qmov(real, re(w));
    qmov(imag, im(w));
}

void qcacos(const qword* z, qword* w)
{
    qcomplex s1, s2;
    qnumber real, imag;
    roots(z, s1, s2);
    qatan2(re(s1), re(s2), real);
    scale2(real, 1);
    asinh_of_cross(s2, s1, imag);
    qmov(real, re(w));
    qmov(imag, im(w));
}

// u = t - n pi with the integer n chosen so that u lies in [-pi/2, pi/2];
// an argument within that interval, its ends included, is returned unchanged.
// The count is formed in full precision, so a t next to +-pi/2 stays there.
void qcatan_reduce(const qword* t, qword* u)
{
    qnumber a, h, n;
    qabs(t, a);
    pi_scaled(-1, h);
    if (qcmp(a, h) <= 0) {
        qmov(t, u);
        return;
    }
    // n = ceil(|t|/pi - 1/2) = -floor(1/2 - |t|/pi)
    qdiv(qpi, a, n);
    qsub(n, qhalf, n);
    qfloor(n, n);
    qmul(n, qpi, n);
    n[0] = t[0] != 0 ? 0 : QSIGN_NEG;  // -sign(t) n pi, as n <= -1 here
    qadd(n, t, u);
}

void qcatan(const qword* z, qword* w)
{
    qnumber x, y, ay, real, imag;
    qmov(re(z), x);
    qmov(im(z), y);
    qabs(y, ay);
    const int y_vs_1 = qcmp(ay, qone);

    if (is_zero(x) && y_vs_1 == 0) {
        numerr("qcatan", 2);
        qclear(real);
        qclear(imag);
        qsetmax(imag);
        imag[0] = y[0];
        qmov(real, re(w));
        qmov(imag, im(w));
        return;
    }

    const int top = x[1] > y[1] ? x[1] : y[1];
    if (top > QEXP_ONE + 170) {
        qcomplex inv;
        qcdiv(z, qcone, inv);
        pi_scaled(-1, real);
        real[0] = x[0];
        qsub(re(inv), real, real);
        // Im atan z has the sign of y. A real z has the imaginary part 0 of
        // the general formula, not the negated zero of -Im(1/z), and a
        // -Im(1/z) that underflows keeps the sign of y.
        qmov(im(inv), imag);
        imag[0] = y[0];
        if (is_zero(y))
            qclear(imag);
        qmov(real, re(w));
        qmov(imag, im(w));
        return;
    }

    qnumber x2, one_minus, t;
    qmul(x, x, x2);
    qsub(ay, qone, one_minus);  // 1 - |y|, exact near |y| = 1
    if (is_zero(x)) {
        if (y_vs_1 > 0) {
            pi_scaled(-1, real);
            real[0] = x[0];
        } else {
            qclear(real);
        }
    } else {
        qnumber d, two_x;
        qadd(ay, qone, t);
        qmul(one_minus, t, d);
        qsub(x2, d, d);
        qmov(x, two_x);
        scale2(two_x, 1);
        qatan2(two_x, d, t);
        scale2(t, -1);
        qcatan_reduce(t, real);
    }

    if (is_zero(y)) {
        qclear(imag);
    } else if (y_vs_1 == 0 && x[1] < QEXP_ONE - 170) {
        // 1/4 ln(1 + 4/x^2) = 1/2 (ln 2 - ln|x|) to the last place, without
        // the square of x, which may underflow.
        qnumber ax;
        qabs(x, ax);
        qlog(ax, t);
        qsub(t, qln2, imag);
        scale2(imag, -1);
        imag[0] = y[0];
    } else {
        qnumber a;
        qmul(one_minus, one_minus, a);
        qadd(x2, a, a);
        qmov(ay, t);
        scale2(t, 2);
        qdiv(a, t, t);
        qlog1p(t, imag);
        scale2(imag, -2);
        imag[0] = y[0];
    }
    qmov(real, re(w));
    qmov(imag, im(w));
}
