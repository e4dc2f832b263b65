// odd_factorial_series: 1 + w/3! + w^2/5! + ..., shared by sinh and sin.
//
// Two divisions by small integers per term (one-word divisors, the short path
// of the division) instead of a table of factorials; the loop stops when the
// term can no longer change the sum, after about 50 terms for |w| near
// (pi/2)^2.
#include "func/series.h"

void odd_factorial_series(const qword* w, qword* sum)
{
    qnumber term, kq;
    qmov(qone, sum);
    qmov(qone, term);
    std::int32_t k = 1;
    do {
        ++k;
        ltoq(&k, kq);
        qdiv(kq, term, term);
        ++k;
        ltoq(&k, kq);
        qdiv(kq, term, term);
        qmul(w, term, term);
        qadd(term, sum, sum);
    } while (!term_negligible(sum, term));
}
