// qtanh, qsinh, qcosh: the hyperbolic functions.
//
// tanh: 1 with x's sign for |x| >= 256, where it rounds to 1 (so nothing
//   overflows); for |x| >= 1 from e^|x|; below 1 by the continued fraction
//   tanh a = a / (1 + a^2/(3 + a^2/(5 + ... + a^2/77))), 38 levels evaluated
//   from the bottom, enough for full precision at a = 1 and far more than
//   enough on the |a| <= (ln 2)/4 that qexp uses.
// sinh: for |x| >= 1/2 from e^x; below, the series x (1 + x^2/3! + x^4/5! + ...)
//   avoids the cancellation of (e - 1/e)/2, stopping when the term no longer
//   changes the sum.
// cosh: (e + 1/e)/2, which never cancels.
// Overflow of sinh and cosh is reported by qexp.
#include "func/expword.h"
#include "func/qfunc.h"
#include "func/series.h"

namespace {

// e = e^x and inverse = 1/e.
void exp_pair(const qword* x, qword* e, qword* inverse)
{
    qexp(x, e);
    qdiv(e, qone, inverse);
}

}  // namespace

void qtanh(const qword* x, qword* y)
{
    qnumber a;
    qmov(x, a);
    a[0] = 0;
    if (a[1] >= QEXP_ONE + 8) {
        // |x| >= 256: tanh |x| = 1 - 2/(e^(2|x|) + 1) is 1 to the last place
        // (from |x| = 118 on), also where e^|x| would be beyond the range.
        qmov(qone, a);
    } else if (qcmp(a, qone) >= 0) {
        qnumber e, inverse, difference;
        exp_pair(a, e, inverse);
        qsub(inverse, e, difference);
        qadd(inverse, e, e);
        qdiv(e, difference, a);
    } else {
        qnumber a2, v, quotient;
        qmul(a, a, a2);
        qmov(small_integer(77), v);
        for (int d = 75; d >= 1; d -= 2) {
            qdiv(v, a2, quotient);
            qadd(small_integer(d), quotient, v);
        }
        qdiv(v, a, a);
    }
    a[0] = x[0] != 0 ? QSIGN_NEG : 0;
    qmov(a, y);
}

void qsinh(const qword* x, qword* y)
{
    if (x[1] < 2) {
        qclear(y);
        return;
    }
    if (x[1] >= QEXP_BIAS) {
        qnumber e, inverse;
        exp_pair(x, e, inverse);
        qsub(inverse, e, y);
        scale2(y, -1);
        return;
    }
    qnumber x2, sum;
    qmul(x, x, x2);
    odd_factorial_series(x2, sum);
    qmul(x, sum, y);
}

void qcosh(const qword* x, qword* y)
{
    qnumber e, inverse;
    exp_pair(x, e, inverse);
    qadd(inverse, e, y);
    scale2(y, -1);
}
