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
// For 1/2 <= |z| < 2, ln|z| is taken as ln(1 + d)/2 with d = |z|^2 - 1 formed
// as (a - 1)(a + 1) + b^2, a the larger and b the smaller magnitude of the
// parts: a - 1 is exact there, so d keeps its digits where |z| is close to 1
// and ln|z| is small (ln|-1 + 1e-50 i| = 5e-101 would otherwise come from
// ln of a modulus that rounds to 1). Elsewhere ln|z| is qlog of qcabs.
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

namespace {

// ln|z| for 1/2 <= |z| < 2, as described above.
void log_modulus_near_one(const qword* z, qword* y)
{
    qnumber a, b, d, t;
    qabs(re(z), a);
    qabs(im(z), b);
    if (qcmp(a, b) < 0) {
        qmov(a, t);
        qmov(b, a);
        qmov(t, b);
    }
    qsub(qone, a, d);  // a - 1, exact
    qadd(qone, a, t);
    qmul(t, d, d);
    // b^2 below the range only matters when a is exactly 1; elsewhere it is
    // far below the last place of d and squaring it would report an underflow.
    if (!is_zero(b) && (is_zero(d) || b[1] > QEXP_BIAS - 8 * QBITS)) {
        qmul(b, b, t);
        qadd(t, d, d);
    }
    qlog1p(d, y);
    scale2(y, -1);
}

}  // namespace

void qclog(const qword* z, qword* w)
{
    qnumber r, angle, modulus_log;
    qcabs(z, r);
    qatan2(im(z), re(z), angle);
    if (r[1] == QEXP_BIAS || r[1] == QEXP_ONE)
        log_modulus_near_one(z, modulus_log);
    else
        qlog(r, modulus_log);
    qmov(modulus_log, re(w));
    qmov(angle, im(w));
}
