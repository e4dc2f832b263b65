// qsqrt: the square root.
//
// Method: with x = a 2^e and 1/2 <= a < 1, a quadratic in a gives sqrt a to
// about ten bits; the seed takes 2^floor(e/2), times sqrt 2 when e is odd.
// Newton steps b = (b + x/b)/2 follow, each doubling the correct bits: eight
// at most, fewer once a step no longer changes b. Accuracy: about one unit of
// the last place.
//
// A negative x reports "qsqrt" domain and gives 0; a negative zero gives
// negative zero without a report.
#include <algorithm>

#include "core/numerr.h"
#include "func/expword.h"
#include "func/qfunc.h"

void qsqrt(const qword* x, qword* y)
{
    if (x[0] != 0) {
        const bool negative_zero = qcmp(x, qzero) == 0;
        if (!negative_zero)
            numerr("qsqrt", 1);
        qclear(y);
        if (negative_zero)
            y[0] = QSIGN_NEG;
        return;
    }
    if (x[1] == 0) {
        qclear(y);
        return;
    }
    qnumber a, b, quotient;
    qmov(x, a);
    a[1] = QEXP_BIAS;
    qmul(qsqrt_c2, a, b);
    qadd(qsqrt_c1, b, b);
    qmul(a, b, b);
    qadd(qsqrt_c0, b, b);

    const int e = static_cast<int>(x[1]) - QEXP_BIAS;
    const int half = e >= 0 ? e / 2 : -((1 - e) / 2);  // floor(e / 2)
    b[1] = static_cast<qword>(QEXP_BIAS + half);
    if (e - 2 * half == 1)
        qmul(qsqrt2, b, b);

    // Eight Newton steps. A step depends on nothing but b and x, so once one
    // leaves b unchanged every later step would too: stopping there gives the
    // same words as running all eight. From this seed that happens after the
    // sixth step for nearly every argument.
    for (int step = 0; step < 8; ++step) {
        qnumber previous;
        qmov(b, previous);
        qdiv(b, x, quotient);
        qadd(quotient, b, b);
        scale2(b, -1);
        if (std::equal(b, b + NQ, previous))
            break;
    }
    qmov(b, y);
}
