// The complex exponential and logarithm.
//
// qcexp: e^(x + iy) = e^x (cos y + i sin y), the factors from the real
// functions; a zero x or y skips its evaluation. If e^x overflows (qexp has
// reported it) each non-zero part is the overflow value with its sign.
// Accuracy: that of qexp, qsin and qcos plus one rounding per part.
//
// qclog: ln z = ln|z| + i arg z, arg z = qatan2(y, x) in (-pi, pi]. A negative
// real z has angle +pi whatever the sign word of its zero imaginary part, as
// qatan2 reads a zero part as zero. ln 0 is qlog's singularity report with the
// negative overflow value, and angle 0.
#include "complex/parts.h"
#include "complex/qcomplex.h"
#include "func/qfunc.h"

void qcexp(const qword* z, qword* w)
{
    qnumber m, c, s;
    if (is_zero(re(z)))
        qmov(qone, m);
    else
        qexp(re(z), m);
    if (is_zero(im(z))) {
        qmov(qone, c);
        qclear(s);
    } else {
        qcos(im(z), c);
        qsin(im(z), s);
    }
    qmul_saturating(m, c, re(w));
    qmul_saturating(m, s, im(w));
}

void qclog(const qword* z, qword* w)
{
    qnumber r, angle;
    qcabs(z, r);
    qatan2(im(z), re(z), angle);
    qlog(r, re(w));
    qmov(angle, im(w));
}
