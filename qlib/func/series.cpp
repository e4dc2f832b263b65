// small_integer, and odd_factorial_series: 1 + w/3! + w^2/5! + ..., shared by
// sinh and sin.
//
// Two divisions by small integers per term (one-word divisors, the short path
// of the division) instead of a table of factorials; the loop stops when the
// term can no longer change the sum, after about 50 terms for |w| near
// (pi/2)^2.
#include "func/series.h"

#include <array>

const qword* small_integer(int n)
{
    struct Table {
        std::array<qnumber, SMALL_INTEGERS> values;
        Table()
        {
            for (std::int32_t k = 0; k < SMALL_INTEGERS; ++k)
                ltoq(&k, values[k]);
        }
    };
    static const Table table;
    return table.values[n];
}

void odd_factorial_series(const qword* w, qword* sum)
{
    qnumber term;
    qmov(qone, sum);
    qmov(qone, term);
    int k = 1;
    do {
        qdiv(small_integer(++k), term, term);
        qdiv(small_integer(++k), term, term);
        qmul(w, term, term);
        qadd(term, sum, sum);
    } while (!term_negligible(sum, term));
}
