// ln(1 + v) and asinh v with full relative accuracy near zero.
//
// qlog1p: u = 1 + v is rounded, but u - 1 is exact, and ln(u) / (u - 1) varies
// slowly, so ln(1 + v) = v * ln(u) / (u - 1) keeps the relative accuracy of
// qlog (a few units in the last place) however small v is. When u rounds to
// 1, |v| is below 2^-336 and ln(1 + v) = v to the last place.
//
// qasinh: for |v| <= 1, asinh |v| = ln(1 + |v| + v^2 / (1 + sqrt(1 + v^2))),
// a sum of positive terms fed to qlog1p; for 1 < |v| < 2^170 the plain
// ln(|v| + sqrt(v^2 + 1)), whose value is above 0.88 so nothing cancels; from
// 2^170 on, v^2 + 1 is v^2 to the last place and asinh |v| = ln |v| + ln 2,
// which needs no square that could overflow. The sign of v is put back.
#include "complex/log1p.h"

#include "complex/parts.h"
#include "func/qfunc.h"

void qlog1p(const qword* v, qword* y)
{
    qnumber u, d, l;
    qadd(qone, v, u);
    qsub(qone, u, d);
    if (is_zero(d)) {
        qmov(v, y);
        return;
    }
    qlog(u, l);
    qdiv(d, l, l);
    qmul(v, l, y);
}

void qasinh(const qword* v, qword* y)
{
    if (is_zero(v)) {
        qclear(y);
        return;
    }
    const qword sign = v[0];
    qnumber a, t, r;
    qabs(v, a);
    if (a[1] > QEXP_ONE + 170) {
        qlog(a, r);
        qadd(qln2, r, r);
    } else {
        qmul(a, a, t);
        qadd(qone, t, r);
        qsqrt(r, r);
        if (qcmp(a, qone) > 0) {
            qadd(a, r, r);
            qlog(r, r);
        } else {
            qadd(qone, r, r);
            qdiv(r, t, t);
            qadd(a, t, t);
            qlog1p(t, r);
        }
    }
    r[0] = sign;
    qmov(r, y);
}
