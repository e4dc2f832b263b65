// qfac: n! for n the integer part of x (truncated toward zero).
//
// The integer part comes from qintfrac on the full 336-bit value, so a
// number just below an integer (4.99999999999999999999) keeps its integer
// part (4) instead of rounding up as it would through a double. Products up
// to 18! (below 2^53) are formed exactly in IEEE double; from 19 on each
// factor is a one-word multiplier of the running product, one rounding a
// step: at most 1736 steps, each within half a unit of the last place (20
// units at most measured over 0..1778 against MPFR), far inside the 70
// printed digits; up to 83! the odd part of every product fits in 336 bits
// and the result is exact.
//
// A negative x reports "qfac" domain and gives the negative overflow value;
// n above 1778, however large x is, reports "qfac" overflow and gives the
// positive overflow value: 1778! ~ 2^16637 is the largest factorial below
// the overflow value (2^16641), and 1779! ~ 2^16648 lies beyond it.
#include "core/numerr.h"
#include "func/qfunc.h"

#include <cstdint>

namespace {

constexpr std::int32_t LARGEST_ARGUMENT = 1778;
constexpr std::int32_t EXACT_IN_DOUBLE = 18;  // 18! < 2^53

}  // namespace

void qfac(const qword* x, qword* y)
{
    if (x[0] != 0 && x[1] != 0) {
        numerr("qfac", 1);
        qclear(y);
        qsetmax(y);
        qneg(y);
        return;
    }
    std::int32_t n = 0;
    qnumber fraction;
    qintfrac(x, &n, fraction);
    if (n > LARGEST_ARGUMENT) {
        numerr("qfac", 3);
        qclear(y);
        qsetmax(y);
        return;
    }
    double p = 1;
    for (std::int32_t k = 2; k <= n && k <= EXACT_IN_DOUBLE; ++k)
        p *= k;
    qnumber product, factor;
    dtoq(p, product);
    for (std::int32_t k = EXACT_IN_DOUBLE + 1; k <= n; ++k) {
        ltoq(&k, factor);
        qmuli(factor, product, product);
    }
    qmov(product, y);
}
