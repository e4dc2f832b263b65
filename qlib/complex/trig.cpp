// Complex sine, cosine, tangent and cotangent.
//
// sin z = sin x cosh y + i cos x sinh y and cos z = cos x cosh y - i sin x sinh y.
// cosh y is (e + 1/e)/2 with e = e^y. sinh y is (e - 1/e)/2 only for
// |y| >= 1/2; below that the difference cancels (sinh 1e-90 would keep no
// digit), so it comes from qsinh's power series. When e^|y| overflows
// (reported by qexp) both are the overflow value and so is every non-zero
// part of the result.
//
// tan z = (sin 2x + i sinh 2y) / (cos 2x + cosh 2y) and
// cot z = (sin 2x - i sinh 2y) / (cosh 2y - cos 2x). Their denominators
// cancel near the poles and near 0, so they are formed as the equal sums of
// squares 2cos^2 x + 2sinh^2 y and 2sin^2 x + 2sinh^2 y, and the numerators as
// 2 sin x cos x and 2 sinh y cosh y:
//   tan z = (sin x cos x + i sinh y cosh y) / (cos^2 x + sinh^2 y),
//   cot z = (sin x cos x - i sinh y cosh y) / (sin^2 x + sinh^2 y).
// For |y| >= 1/2 numerator and denominator are divided by sinh^2 y, with
// g = e^-|y|: 1/sinh|y| = 2g / (1 - g^2) and coth|y| = (1 + g^2) / (1 - g^2),
// so no square can overflow however large |y| is: the real part underflows
// to 0 and the imaginary part is +-1 to the last place, in range and with
// no report, though cosh 2y and sinh 2y themselves would overflow from
// |y| = 5767 on. At a pole on the real axis the denominator is exactly 0
// and the division sin/cos (cos/sin for cot) makes qdiv's singularity
// report and the signed overflow value.
// Accuracy, measured against MPC: sin and cos within 24 units in the last
// place of each part per unit of its condition number, mostly the error of
// qsin and qcos; tan and cot, whose denominators square that sine or cosine,
// within 64 (the worst seen over some 30,000 arguments was 58, for cot).
#include "complex/parts.h"
#include "complex/qcomplex.h"
#include "func/qfunc.h"

namespace {

// sh = sinh y and ch = cosh y, both accurate to the last places for every y:
// e = e^y, ch = (e + 1/e)/2 and sh = (e - 1/e)/2, except that sh comes from
// qsinh's series for |y| < 1/2, where the difference cancels. When e^y is
// below the range (a silent zero, whose reciprocal would be a division by
// zero) the same halves come from e^|y| with sh negated, so that beyond the
// range at either end it is e^|y| that reports the overflow, and both are
// the overflow value.
void hyperbolic(const qword* y, qword* sh, qword* ch)
{
    if (is_zero(y)) {
        qclear(sh);
        qmov(qone, ch);
        return;
    }
    qnumber e, f;
    qexp(y, e);
    const bool from_abs = is_zero(e);
    if (from_abs) {
        qabs(y, f);
        qexp(f, e);
    }
    if (is_overflow_value(e)) {
        qmov(e, ch);
        qmov(e, sh);
        sh[0] = y[0];
        return;
    }
    qdiv(e, qone, f);
    qadd(f, e, ch);
    scale2(ch, -1);
    if (y[1] < QEXP_BIAS) {
        qsinh(y, sh);
    } else {
        qsub(f, e, sh);
        scale2(sh, -1);
        if (from_abs)
            qneg(sh);
    }
}

// The tangent (cot false) or the cotangent (cot true) of z.
void tangent(const qword* z, bool cot, qword* w)
{
    qnumber s, c, p, t2;
    qsin(re(z), s);
    qcos(re(z), c);
    qmul(s, c, p);
    const qword* trig = cot ? s : c;
    qmul(trig, trig, t2);

    qnumber real, imag;
    if (im(z)[1] < QEXP_BIAS) {
        qnumber sh, ch, d;
        hyperbolic(im(z), sh, ch);
        qmul(sh, sh, d);
        qadd(t2, d, d);
        if (is_zero(d) && is_zero(sh)) {
            // A pole on the real axis.
            if (cot)
                qdiv(s, c, real);
            else
                qdiv(c, s, real);
            qclear(imag);
        } else if (is_zero(d)) {
            // sinh^2 y underflowed at a pole: the value is +-i coth y.
            qclear(real);
            qdiv(sh, ch, imag);
        } else {
            qdiv(d, p, real);
            qmul(sh, ch, imag);
            qdiv(d, imag, imag);
        }
    } else {
        qnumber a, g, g2, one_minus, inv_sh, q;
        qabs(im(z), a);
        qneg(a);
        qexp(a, g);
        qmul(g, g, g2);
        qsub(g2, qone, one_minus);
        qdiv(one_minus, g, inv_sh);
        scale2(inv_sh, 1);
        qmul(inv_sh, inv_sh, inv_sh);  // 1 / sinh^2 y
        qmul(t2, inv_sh, q);
        qadd(qone, q, q);              // denominator / sinh^2 y
        qmul(p, inv_sh, real);
        qdiv(q, real, real);
        qadd(qone, g2, imag);
        qdiv(one_minus, imag, imag);   // coth |y|
        qdiv(q, imag, imag);
        imag[0] = im(z)[0];
    }
    if (cot)
        qneg(imag);
    qmov(real, re(w));
    qmov(imag, im(w));
}

// sin z = (sin x cosh y, cos x sinh y); cos z = (cos x cosh y, -(sin x sinh y)),
// the negation by flipping the sign word.
void sine_or_cosine(const qword* z, bool cosine, qword* w)
{
    qnumber s, c, sh, ch;
    qsin(re(z), s);
    qcos(re(z), c);
    hyperbolic(im(z), sh, ch);
    qmul_saturating(cosine ? c : s, ch, re(w));
    qmul_saturating(cosine ? s : c, sh, im(w));
    if (cosine)
        qneg(im(w));
}

}  // namespace

void qcsin(const qword* z, qword* w)
{
    sine_or_cosine(z, false, w);
}

void qccos(const qword* z, qword* w)
{
    sine_or_cosine(z, true, w);
}

void qctan(const qword* z, qword* w)
{
    tangent(z, false, w);
}

void qccot(const qword* z, qword* w)
{
    tangent(z, true, w);
}
