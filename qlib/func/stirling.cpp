// The Stirling coefficients and the sums of the series.
//
// stirling_init divides each exact Bernoulli fraction by the exact integer
// den * 2k * (2k - 1) (at most about 2^34, so the product is exact): one
// rounding per coefficient.
//
// stirling_tail: Horner's rule in w = 1/v^2 from B_110 down to B_2, then one
// division by v. At v >= 64 the first omitted term, B_112 / (112 * 111 v^111),
// is below 10^-111 of the sum's leading term 1/(12 v), so the 55 terms reach
// the full 336 bits; the sum of rounding errors stays within a unit of the
// last place of S, which itself is below 1/700 of ln Gamma(v). From
// v = 2^8000 on, S = 1/(12 v) to the last bit, and 1/v^2 would soon leave
// the range, so the sum is skipped.
//
// stirling_sum_pair: the second-order Horner rule for a polynomial with real
// coefficients at a complex point (Knuth, TAOCP 4.6.4): with r = w + conj w and
// q = w conj w, w^2 = r w - q, so u_0 = c_0, u_1 = c_1 + r u_0,
// u_j = c_j + r u_(j-1) - q u_(j-2) up to j = 53, and
// p(w) = w u_53 + (c_54 - q u_52). Each step costs two real products where a
// complex Horner step costs four. |w| <= 1/4096 on every caller's path, so
// the u_j shrink like |w|^j u_0 from the leading term and the recurrence loses
// no more than a few units of the last place of the small tail.
//
// recurrence_table: ln k! for k <= 62 from the exact products k! (one
// rounding each), 63! exact, (64 k)! up to 1728! by one-word multipliers
// (within 20 units of the last place), S(64) and ln 64 - 1, built once on
// first use.
// stirling_difference: D(t) = ln Gamma(n + t) - ln Gamma(n) with each term at
// most ln n + 1 (ln(1 + t/n) from qlog1p, accurate for every t), so its
// absolute error is a few units of its last place.
#include "func/stirling.h"

#include "func/expword.h"
#include "func/qfunc.h"
#include "func/series.h"

#include <cstdint>

qnumber stirling_table[BERNOULLI_COUNT];
bool stirling_ready = false;

void stirling_init()
{
    if (stirling_ready)
        return;
    for (int i = 0; i < BERNOULLI_COUNT; ++i) {
        const std::int32_t k = BERNOULLI_COUNT - i;  // the entry belongs to B_2k
        const std::int32_t two_k = 2 * k, two_k_minus_1 = 2 * k - 1;
        const bernoulli_fraction& b = bernoulli_fractions[k - 1];
        qnumber t, u, m;
        asctoq(b.numerator, t);
        asctoq(b.denominator, u);
        ltoq(&two_k, m);
        qmul(m, u, u);
        ltoq(&two_k_minus_1, m);
        qmul(m, u, u);
        qdiv(u, t, stirling_table[i]);
    }
    stirling_ready = true;
}

void stirling_tail(const qword* v, qword* s)
{
    stirling_init();
    qnumber w, sum;
    if (v[1] >= QEXP_ONE + 8000) {
        // Every term but 1/(12 v) is below 2^-16000 of it.
        qdiv(v, stirling_table[BERNOULLI_COUNT - 1], s);
        return;
    }
    qmul(v, v, w);
    qdiv(w, qone, w);
    qmov(stirling_table[0], sum);
    for (int i = 1; i < BERNOULLI_COUNT; ++i) {
        qmul(w, sum, sum);
        qadd(stirling_table[i], sum, sum);
    }
    qdiv(v, sum, s);
}

void stirling_sum_pair(const qword* r, const qword* q, qword* a, qword* b)
{
    stirling_init();
    qnumber previous, current, t;
    qmov(stirling_table[0], previous);  // u_0
    qmul(r, previous, current);
    qadd(stirling_table[1], current, current);  // u_1
    for (int j = 2; j < BERNOULLI_COUNT - 1; ++j) {
        qmul(r, current, t);
        qadd(stirling_table[j], t, t);
        qmul(q, previous, previous);
        qsub(previous, t, t);
        qmov(current, previous);
        qmov(t, current);
    }
    // current = u_53, previous = u_52
    qmov(current, a);
    qmul(q, previous, t);
    qsub(t, stirling_table[BERNOULLI_COUNT - 1], b);
}

const recurrence_constants& recurrence_table()
{
    static recurrence_constants table;
    static bool ready = false;
    if (ready)
        return table;
    qnumber factorial, kq;
    qmov(qone, factorial);
    qmov(qone, table.factorial_of_64k[0]);
    for (std::int32_t k = 1; k <= 64 * 27; ++k) {
        ltoq(&k, kq);
        qmuli(kq, factorial, factorial);  // exact up to 83!
        if (k < 63)
            qlog(factorial, table.log_factorial[k]);
        if (k == 63)
            qmov(factorial, table.factorial_63);
        if (k % 64 == 0)
            qmov(factorial, table.factorial_of_64k[k / 64]);
    }
    qclear(table.log_factorial[0]);
    const std::int32_t n64 = 64;
    ltoq(&n64, kq);
    stirling_tail(kq, table.tail_64);
    qlog(kq, table.log_64_minus_1);
    qsub(qone, table.log_64_minus_1, table.log_64_minus_1);
    ready = true;
    return table;
}

void stirling_difference(const qword* n, const qword* t, qword* d)
{
    const recurrence_constants& c = recurrence_table();
    qnumber base, log_base_minus_1, tail_base, u, a, v, s;
    if (n == nullptr) {
        const std::int32_t n64 = 64;
        ltoq(&n64, base);
        qmov(c.log_64_minus_1, log_base_minus_1);
        qmov(c.tail_64, tail_base);
    } else {
        qmov(n, base);
        qlog(base, log_base_minus_1);
        qsub(qone, log_base_minus_1, log_base_minus_1);
        stirling_tail(base, tail_base);
    }
    qdiv(base, t, u);
    qlog1p(u, u);  // ln(1 + t/n)
    qadd(base, t, v);
    qsub(qhalf, v, a);
    qmul(a, u, d);
    qmul(t, log_base_minus_1, a);
    qadd(a, d, d);
    stirling_tail(v, s);
    qsub(tail_base, s, s);
    qadd(s, d, d);
}
