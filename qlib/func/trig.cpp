// qsin and qcos.
//
// Reduction: for |x| < 2^66, by the working pi (qpi, pi rounded to 336 bits):
// q = |x| / (pi/2) in 336-bit arithmetic, j = floor(q),
// r = (q - j) pi/2 in [0, pi/2), and the quadrant j mod 4 picks the sign and
// whether r is mirrored to pi/2 - r. The reduced argument then carries an
// absolute error of about |x| 2^-336, which below 2^66 still leaves every
// printed digit right except very close to a zero of the result (sin(pi)
// gives a negative zero, not sin of the 336-bit pi). Beyond 2^66 the quadrant
// and r come from a long expansion of 2/pi (reduce_huge), so sin and cos stay
// right to the end of the range, near their zeros included.
// Series: sin r = r (1 - r^2/3! + r^4/5! - ...), until the term can no
// longer change the sum.
// qcos(x) for |x| < 2^66 is the working-pi sine of pi/2 - x, even where that
// difference reaches 2^66; above, pi/2 - x would lose pi/2 in the rounding, so
// the quarter turn is added inside the exact reduction instead.
#include "func/expword.h"
#include "func/qfunc.h"
#include "func/series.h"
#include "func/trig_reduce.h"

namespace {

// y = sin r for 0 <= r <= pi/2, negated when negative is set (a zero result
// then keeps the negative sign word).
void sin_series(const qword* r, bool negative, qword* y)
{
    qnumber w, sum;
    qmul(r, r, w);
    qneg(w);
    odd_factorial_series(w, sum);
    qmul(r, sum, y);
    if (negative)
        y[0] = QSIGN_NEG;
}

// Quadrant of a = |x| modulo 4, and r = a mod pi/2, by the working pi.
int reduce_working(const qword* a, qword* r)
{
    qnumber half_pi, q, j, eighths, frac;
    pi_scaled(-1, half_pi);
    qdiv(half_pi, a, q);
    qfloor(q, j);
    std::int32_t m = 0;
    if (j[1] != 0) {
        qmov(j, eighths);
        scale2(eighths, -3);
        qfloor(eighths, eighths);
        scale2(eighths, 3);
        qsub(eighths, j, eighths);
        qintfrac(eighths, &m, frac);
    }
    qsub(j, q, r);
    qmul(r, half_pi, r);
    return m & 3;
}

// sin x by the reduction with the working pi: for |x| < 2^66, and for the
// pi/2 - x of a cosine, which may reach 2^66 + pi/2.
void sin_working(const qword* x, qword* y)
{
    bool negative = x[0] != 0;
    qnumber a, r;
    qmov(x, a);
    a[0] = 0;
    const int quadrant = reduce_working(a, r);
    if (quadrant & 1) {
        qnumber half_pi;
        pi_scaled(-1, half_pi);
        qsub(r, half_pi, r);
    }
    if (quadrant >= 2)
        negative = !negative;
    sin_series(r, negative, y);
}

}  // namespace

void qsin(const qword* x, qword* y)
{
    if (x[1] >= HUGE_TRIG_EXPONENT) {
        qnumber r;
        const int quadrant = reduce_huge(x, 0, r);
        sin_series(r, (x[0] != 0) != (quadrant >= 2), y);
        return;
    }
    sin_working(x, y);
}

void qcos(const qword* x, qword* y)
{
    if (x[1] >= HUGE_TRIG_EXPONENT) {
        qnumber r;
        const int quadrant = reduce_huge(x, 1, r);
        sin_series(r, quadrant >= 2, y);
        return;
    }
    // pi/2 - x reaches 2^66 for x just above -2^66; it still takes the
    // working-pi reduction, as every cosine of an argument below 2^66 does.
    qnumber c;
    pi_scaled(-1, c);
    qsub(x, c, c);
    sin_working(c, y);
}
