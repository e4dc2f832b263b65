// qexp: e^x.
//
// Method: n = floor(x / ln 2 + 1/2) and r = (x - n ln2_hi) - n ln2_lo, so
// |r| <= (ln 2)/2 and e^x = 2^n e^r. The high part of ln 2 has 32 bits, so
// n ln2_hi is exact and the reduction loses nothing for any |x| < 32768.
// e^r = (1 + t) / (1 - t) with t = tanh(r/2), whose continued fraction
// converges fast on |t| <= (ln 2)/4; 2^n goes into the exponent word.
// Accuracy: a few units of the last place.
//
// Overflow (x >= 32768, or a result beyond the range) reports "qexp" and
// gives the positive overflow value; underflow gives 0 silently.
#include "core/numerr.h"
#include "func/expword.h"
#include "func/qfunc.h"

namespace {

void overflow(qword* y)
{
    numerr("qexp", 3);
    qclear(y);
    qsetmax(y);
}

}  // namespace

void qexp(const qword* x, qword* y)
{
    if (x[1] >= QEXP_BIAS + 16) {  // |x| >= 32768
        if (x[0] == 0)
            overflow(y);
        else
            qclear(y);
        return;
    }
    if (x[1] == 0) {
        qmov(qone, y);
        return;
    }
    qnumber nq, r, t, product;
    qdiv(qln2, x, nq);
    qadd(qhalf, nq, nq);
    qfloor(nq, nq);
    std::int32_t n = 0;
    qintfrac(nq, &n, t);

    qmul(nq, qln2_hi, product);
    qsub(product, x, r);
    qmul(nq, qln2_lo, product);
    qsub(product, r, r);

    scale2(r, -1);
    qtanh(r, t);
    qnumber numerator, denominator;
    qadd(qone, t, numerator);
    qsub(t, qone, denominator);
    qdiv(denominator, numerator, y);

    const std::int32_t e = static_cast<std::int32_t>(y[1]) + n;
    if (e > QEXP_MAX)
        overflow(y);
    else if (e <= 0)
        qclear(y);
    else
        y[1] = static_cast<qword>(e);
}
