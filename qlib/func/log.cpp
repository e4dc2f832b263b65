// qlog: the natural logarithm.
//
// Method: x = t 2^e with sqrt(1/2) <= t < sqrt 2, so that z = (t - 1)/(t + 1)
// has |z| <= 0.1716 and ln t = 2 z (1 + z^2/3 + z^4/5 + ...) gains more than
// five bits per term; the series stops when its term can no longer change the
// sum. Then ln x = ln t + e ln2_lo + e ln2_hi, the small part added first so
// that the exact product e ln2_hi is added last. Accuracy: a few units of the
// last place.
//
// A negative x (negative zero included) reports "qlog" domain and gives 0;
// zero reports "qlog" singularity and gives the negative overflow value.
#include "core/numerr.h"
#include "func/expword.h"
#include "func/qfunc.h"
#include "func/series.h"

void qlog(const qword* x, qword* y)
{
    if (x[0] != 0) {
        numerr("qlog", 1);
        qclear(y);
        return;
    }
    if (x[1] == 0) {
        numerr("qlog", 2);
        qclear(y);
        qsetmax(y);
        qneg(y);
        return;
    }
    if (qcmp(x, qone) == 0) {
        qclear(y);
        return;
    }
    std::int32_t e = static_cast<std::int32_t>(x[1]) - QEXP_BIAS;
    qnumber t, half_sqrt2;
    qmov(x, t);
    t[1] = QEXP_BIAS;
    qmov(qsqrt2, half_sqrt2);
    scale2(half_sqrt2, -1);
    if (qcmp(t, half_sqrt2) < 0) {
        scale2(t, 1);
        --e;
    }

    qnumber result;
    if (qcmp(t, qone) == 0) {
        qclear(result);
    } else {
        qnumber z, z2, numerator, denominator, sum, power, term;
        qsub(qone, t, numerator);
        qadd(qone, t, denominator);
        qdiv(denominator, numerator, z);
        qmul(z, z, z2);
        qmov(qone, sum);
        qmov(qone, power);
        int d = 1;
        do {
            d += 2;
            qmul(z2, power, power);
            qdiv(small_integer(d), power, term);
            qadd(term, sum, sum);
        } while (!term_negligible(sum, term));
        qmul(z, sum, result);
        scale2(result, 1);
    }

    if (e != 0) {
        qnumber eq, part;
        ltoq(&e, eq);
        qmul(eq, qln2_lo, part);
        qadd(part, result, result);
        qmul(eq, qln2_hi, part);
        qadd(part, result, result);
    }
    qmov(result, y);
}
