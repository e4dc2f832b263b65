// qlog: the natural logarithm.
//
// Method: x = t 2^e with sqrt(1/2) <= t < sqrt 2, so that z = (t - 1)/(t + 1)
// has |z| <= 0.1716 and ln t = 2 z (1 + z^2/3 + z^4/5 + ...) gains more than
// five bits per term. The series is summed from its last term up (Horner's
// rule in z^2), so that the rounding of each inner sum is scaled down by z^2
// and only the last few additions count; the number of terms comes from the
// exponent of z^2, enough that the first term left out is below a quarter of
// the last place. Then ln x = ln t + e ln2_lo + e ln2_hi, the small part
// added first so that the exact product e ln2_hi is added last. Accuracy,
// measured against MPFR: within 1 unit in the last place outside [1/2, 2),
// where e ln 2 dominates, and within 3 on it (2.8 the worst seen over
// 200,000 arguments).
//
// A negative x (negative zero included) reports "qlog" domain and gives 0;
// zero reports "qlog" singularity and gives the negative overflow value.
#include "core/numerr.h"
#include "func/expword.h"
#include "func/qfunc.h"
#include "func/series.h"

namespace {

// The most terms the series needs: z^2 <= 0.0295 < 2^-5 gains five bits a term.
constexpr int MOST_TERMS = (QBITS + 2 + 4) / 5;

// 1/(2k + 1) for k = 0 .. MOST_TERMS, built on first use.
const qword* odd_reciprocal(int k)
{
    struct Table {
        qnumber values[MOST_TERMS + 1];
        Table()
        {
            for (int j = 0; j <= MOST_TERMS; ++j)
                qdiv(small_integer(2 * j + 1), qone, values[j]);
        }
    };
    static const Table table;
    return table.values[k];
}

}  // namespace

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
        qnumber z, z2, numerator, denominator, sum;
        qsub(qone, t, numerator);
        qadd(qone, t, denominator);
        qdiv(denominator, numerator, z);
        qmul(z, z, z2);
        // z^2 < 2^-m with m >= 5; terms from z^(2n) with n m >= QBITS + 2 on
        // are below a quarter of the last place of the sum.
        const int m = QEXP_BIAS - static_cast<int>(z2[1]);
        const int n = (QBITS + 2 + m - 1) / m;
        qmov(odd_reciprocal(n), sum);
        for (int k = n - 1; k >= 0; --k) {
            qmul(z2, sum, sum);
            qadd(odd_reciprocal(k), sum, sum);
        }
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
