// qpowi and qpow: integer and real powers.
//
// qpowi: a base of +-2 is done on the exponent word alone; otherwise binary
// powering on |x| (one squaring per bit of |n| and one product per set bit),
// then the sign, then one reciprocal for a negative n, so the error grows
// only with the number of bits of n. An |n| that saturates 32 bits goes to
// the real power.
// qpow: an integral p of magnitude at most 415031 goes to qpowi; any other p
// to e^(p ln x), so a negative x reports the domain error of qlog and gives 1.
#include <cstdlib>

#include "core/numerr.h"
#include "func/qfunc.h"

namespace {

constexpr std::int32_t SATURATED = 0x7FFFFFFF;
constexpr std::int32_t LARGEST_POWERING_EXPONENT = 415031;

void report_overflow(qword* y)
{
    numerr("qpowi", 3);
    qsetmax(y);
}

}  // namespace

void qpowi(const qword* x, const qword* n, qword* y)
{
    std::int32_t k = 0;
    qnumber a, scratch;
    qintfrac(n, &k, scratch);
    std::uint32_t m = static_cast<std::uint32_t>(std::abs(k));
    qmov(x, a);
    a[0] = 0;
    bool negative = x[0] != 0;

    if (qcmp(a, qtwo) == 0) {
        const std::int64_t e = std::int64_t{k} + QEXP_ONE;
        qclear(y);
        y[0] = negative && (m & 1) ? QSIGN_NEG : 0;
        if (e > QEXP_MAX) {
            report_overflow(y);
        } else if (e <= 0) {
            y[0] = 0;
        } else {
            y[1] = static_cast<qword>(e);
            y[3] = 0x8000;
        }
        return;
    }
    if (m == static_cast<std::uint32_t>(SATURATED)) {
        qpow(x, n, y);
        return;
    }
    if (x[1] == 0) {
        qclear(y);
        if (k == 0)
            qmov(qone, y);
        else if (k < 0)
            qsetmax(y);
        return;
    }
    if (k == 0) {
        qmov(qone, y);
        return;
    }

    qnumber result;
    if (m & 1) {
        qmov(a, result);
    } else {
        qmov(qone, result);
        negative = false;
    }
    for (m >>= 1; m != 0; m >>= 1) {
        qmul(a, a, a);
        if (m & 1)
            qmul(a, result, result);
    }
    if (negative)
        qneg(result);
    if (k < 0) {
        if (result[1] == 0)
            report_overflow(result);
        else
            qdiv(result, qone, result);
    }
    qmov(result, y);
}

void qpow(const qword* x, const qword* p, qword* y)
{
    qnumber whole, scratch;
    qfloor(p, whole);
    std::int32_t k = 0;
    qintfrac(p, &k, scratch);
    if (qcmp(p, whole) == 0 && std::abs(k) <= LARGEST_POWERING_EXPONENT) {
        qpowi(x, p, y);
        return;
    }
    qnumber t;
    qlog(x, t);
    qmul(p, t, t);
    qexp(t, y);
}
