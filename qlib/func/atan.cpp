// qatan and qatan2: the arctangent and the angle of a point.
//
// qatan reduces |x| with the tangents of pi/8 and 3 pi/8: above tan(3 pi/8)
// arctan t = pi/2 + arctan(-1/t), above tan(pi/8) arctan t = pi/4 +
// arctan((t - 1)/(t + 1)), so that |t| <= 0.4142. Then the continued fraction
//   arctan t = t / (1 + z/(3 + 4z/(5 + 9z/(7 + ... + 74^2 z/149)))), z = t^2,
// with 74 levels from the bottom, more than enough for 336 bits at that |t|;
// the products k^2 z use the one-word multiplication since k^2 < 2^16.
// qatan2(a, b) is the angle of the point (b, a) in (-pi, pi]: the arctangent
// of a/b moved by pi into the left half-plane, with the axes decided first.
// Arguments far apart in magnitude report nothing: a quotient a/b that would
// overflow has the arctangent +-pi/2 to the last place, and one that
// underflows gives the angle 0 or pi, as the true angle rounds to.
#include "func/expword.h"
#include "func/qfunc.h"

namespace {

// Exponent words further apart than this make |a/b| at least 2^340.
constexpr int FAR_APART = QBITS + 5;

}  // namespace

void qatan(const qword* x, qword* y)
{
    qnumber t, offset;
    qmov(x, t);
    const bool negative = t[0] != 0;
    t[0] = 0;
    qclear(offset);
    if (qcmp(t, qtan_3pi8) > 0) {
        pi_scaled(-1, offset);
        qdiv(t, qone, t);
        qneg(t);
    } else if (qcmp(t, qtan_pi8) > 0) {
        qnumber numerator, denominator;
        pi_scaled(-2, offset);
        qsub(qone, t, numerator);
        qadd(qone, t, denominator);
        qdiv(denominator, numerator, t);
    }

    qnumber z, result;
    qmul(t, t, z);
    if (z[1] == 0) {
        qadd(offset, t, result);
    } else {
        qnumber o, d, c, k2q;
        std::int32_t n = 149;
        std::int32_t k = 74;
        ltoq(&n, o);
        qmov(o, d);
        while (n > 1) {
            const std::int32_t k2 = k * k;
            ltoq(&k2, k2q);
            qmuli(k2q, z, c);
            qdiv(d, c, d);
            n -= 2;
            --k;
            qsub(qtwo, o, o);
            qadd(o, d, d);
        }
        qdiv(d, t, result);
        qadd(offset, result, result);
    }
    if (negative)
        qneg(result);
    qmov(result, y);
}

void qatan2(const qword* a, const qword* b, qword* y)
{
    const bool a_negative = a[0] != 0 && a[1] != 0;
    const bool b_negative = b[0] != 0 && b[1] != 0;
    const bool a_zero = a[1] <= 1;
    const bool b_zero = b[1] <= 1;
    if (b_zero) {
        qclear(y);
        if (a_negative || !a_zero)
            pi_scaled(-1, y);
        if (a_negative)
            qneg(y);
        return;
    }
    if (a_zero) {
        qclear(y);
        if (b_negative)
            qmov(qpi, y);
        return;
    }
    qnumber offset, quotient;
    qclear(offset);
    if (b_negative) {
        qmov(qpi, offset);
        if (a_negative)
            qneg(offset);
    }
    if (static_cast<int>(a[1]) - static_cast<int>(b[1]) > FAR_APART) {
        // |a/b| > 2^340, where arctan(a/b) = +-pi/2 - b/a is +-pi/2 to the
        // last place: the overflow value stands in for a quotient that may
        // lie beyond the range and gives the same words.
        qsetmax(quotient);
        quotient[0] = a_negative != b_negative ? QSIGN_NEG : 0;
    } else {
        qdiv(b, a, quotient);
    }
    qatan(quotient, y);
    qadd(offset, y, y);
}
