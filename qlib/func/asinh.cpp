// qasinh: asinh v = ln(v + sqrt(v^2 + 1)) with full relative accuracy near 0.
//
// For |v| <= 1, asinh |v| = ln(1 + |v| + v^2 / (1 + sqrt(1 + v^2))), a sum of
// positive terms fed to qlog1p; for 1 < |v| < 2^170 the plain
// ln(|v| + sqrt(v^2 + 1)), whose value is above 0.88 so nothing cancels; from
// 2^170 on, v^2 + 1 is v^2 to the last place and asinh |v| = ln |v| + ln 2,
// which needs no square that could overflow. The sign of v is put back.
// Accuracy, measured against MPFR: within 5 units in the last place (4.0 the
// worst seen over 200,000 arguments on [-4, 4], 1.4 beyond).
#include "func/expword.h"
#include "func/qfunc.h"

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
