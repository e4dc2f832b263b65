// zetac: the Riemann zeta function less one, zeta(s) - 1, for real s; and
// zeta_integer, zeta(j) at integers from a table filled as it is asked for.
//
// Method per region:
//  - s >= 2^15: 2^-s is below the range, and so is zeta(s) - 1; the result is 0.
//  - -1/2 <= s < 2^15: Euler-Maclaurin with the cut-off N = 64,
//      zeta(s) - 1 = sum_{k=2..N} k^-s + N^(1-s)/(s-1) - N^-s/2
//                    + sum_{j>=1} B_2j/(2j)! s(s+1)...(s+2j-2) N^(-s-2j+1).
//    Only the prime powers p^-s are computed (by qpowi for an integral s,
//    exactly for p = 2; else, for p > 7, as (p-1)^-s over the Taylor series
//    of (p/(p-1))^s while s ln(p/(p-1)) stays below 4, and otherwise as
//    e^(-s ln p)); every other k^-s is the product of two earlier ones. The direct sum returns at once when s > k and the
//    sum's exponent word exceeds the term's by 342 or more: the rest of the
//    series is then below half a unit of the last place. The corrections stop
//    when one no longer reaches the sum's last place (distance 338); with
//    N = 64 at most 50 of the 55 tabulated Bernoulli numbers are needed. If
//    they ran out or began to grow first, the line "zetac %d bits, %d terms"
//    says how far the sum got. The sum for s just below 0 is used down to
//    -1/2, where the functional equation would lose the low bits of s in 1 - s.
//  - s < -1/2: the functional equation
//      zeta(s) = (2 pi)^s / pi sin(pi s/2) Gamma(1 - s) zeta(1 - s),
//    as the exponential of the sum of the logarithms of the factors, so that
//    Gamma(1 - s) may exceed the range while zeta(s) does not. sin(pi s/2) is
//    taken after an exact reduction of s/2 by the nearest integer. zeta is 0
//    at the negative even integers, and -B_2k/(2k) at 1 - 2k for 2k <= 110.
//  - s = 1: the pole; the division by s - 1 = 0 reports "qdiv" and the result
//    is the positive overflow value.
// Accuracy, measured against MPFR at 400 bits and more, in units of the last
// place of zeta(s) - 1: at most about 270 on [0, 3] (near s = 0 the direct
// sum, about 63, cancels against the tail -64), 16 beside the pole, 22 on
// [3, 60], 590 on [60, 1000] (the condition number s ln 2 of 2^-s), 930 on
// [-1/2, 0] (a direct sum up to 343), 360 on [-60, -1/2] and 3.6e4 on
// [-2300, -60], where the relative error grows with |s ln s| as the
// exponential amplifies the absolute error of its argument. Every case
// prints 70 correct digits.
#include <array>
#include <cmath>
#include <cstdio>

#include "core/numerr.h"
#include "func/bernoulli.h"
#include "func/expword.h"
#include "func/qfunc.h"
#include "func/series.h"

namespace {

constexpr int CUTOFF = 64;  // N
constexpr int CORRECTIONS = BERNOULLI_COUNT;
constexpr int CACHED_INTEGERS = 1024;  // zeta_integer keeps j in (-1024, 1024)

// zeta_bern[j - 1] = B_2j / (2j)!, zeta_logs[k] = ln k for the primes k <= N,
// least_factor[k] the least prime factor of k.
qnumber zeta_bern[CORRECTIONS];
qnumber zeta_logs[CUTOFF + 1];
// zeta_log_steps[k] = ln(k / (k - 1)) for the primes k > 7, inverse_factorials[j] = 1/j!.
qnumber zeta_log_steps[CUTOFF + 1];
constexpr int TAYLOR_TERMS = 120;
qnumber inverse_factorials[TAYLOR_TERMS + 1];
int least_factor[CUTOFF + 1];
qnumber inverse_cutoff_squared;  // 1/N^2
qnumber ln_two_pi;
qnumber ln_pi;
bool zeta_ready = false;

// Cached values of zeta_integer: zeta(j) - 1 for j >= 2, zeta(j) for j <= 0.
struct IntegerCache {
    std::array<qnumber, CACHED_INTEGERS> positive;  // index j
    std::array<qnumber, CACHED_INTEGERS> negative;  // index -j
    std::array<bool, CACHED_INTEGERS> positive_valid{};
    std::array<bool, CACHED_INTEGERS> negative_valid{};
};
IntegerCache cache;

// log2 |x| from the exponent word and the leading mantissa word.
double log2_abs(const qword* x) { return static_cast<double>(x[1]) - QEXP_BIAS + std::log2(x[3] / 65536.0); }

bool is_integer(const qword* x)
{
    qnumber f;
    qfloor(x, f);
    return qcmp(f, x) == 0;
}

// Distance in bits between the magnitudes of a and b, from their exponent words.
int distance(const qword* a, const qword* b) { return static_cast<int>(a[1]) - static_cast<int>(b[1]); }

// powers[k] = powers[k - 1] (k / (k - 1))^-s for a prime k > 7: with
// t = s ln(1 + 1/(k - 1)), e^|t| by the Taylor series from the table of 1/j!
// (all terms positive, at most about 110 of them, cheaper than a full
// exponential), then a product or a quotient. Returns false, storing
// nothing, when |t| >= 4.
bool near_step(const qword* s, int k, qnumber* powers)
{
    qnumber t, y;
    qmul(s, zeta_log_steps[k], t);
    if (t[1] > QEXP_BIAS + 2)
        return false;
    const bool divide = t[0] == 0;
    t[0] = 0;
    const double log2_t = log2_abs(t);
    int terms = 1;
    for (double size = log2_t; size > -(QBITS + 8) && terms < TAYLOR_TERMS; size += log2_t - std::log2(terms + 1.0))
        ++terms;
    qmov(inverse_factorials[terms], y);
    for (int j = terms - 1; j >= 0; --j) {
        qmul(t, y, y);
        qadd(inverse_factorials[j], y, y);
    }
    if (divide)
        qdiv(y, powers[k - 1], powers[k]);
    else
        qmul(y, powers[k - 1], powers[k]);
    return true;
}

// zeta(1 - 2k) = -B_2k / (2k), exact fractions for k <= 55.
void zeta_odd_negative(int k, qword* y)
{
    qnumber d;
    asctoq(bernoulli_fractions[k - 1].numerator, y);
    asctoq(bernoulli_fractions[k - 1].denominator, d);
    qdiv(d, y, y);
    qdiv(small_integer(2 * k), y, y);
    qneg(y);
}

// zeta(s) - 1 for s >= -1/2, s != 1, s < 2^15, by the Euler-Maclaurin sum.
void zeta_euler_maclaurin(const qword* s, qword* y)
{
    const bool integral = is_integer(s);
    qnumber minus_s;
    qmov(s, minus_s);
    qneg(minus_s);
    qnumber powers[CUTOFF + 1];  // powers[k] = k^-s
    qnumber sum;
    qclear(sum);
    for (int k = 2; k <= CUTOFF; ++k) {
        const int p = least_factor[k];
        if (p != k) {
            qmul(powers[p], powers[k / p], powers[k]);
        } else if (integral) {
            qpowi(small_integer(k), minus_s, powers[k]);
        } else if (k > 7 && near_step(s, k, powers)) {
        } else {
            qmul(minus_s, zeta_logs[k], powers[k]);
            qexp(powers[k], powers[k]);
        }
        qadd(powers[k], sum, sum);
        if (powers[k][1] == 0 || (distance(sum, powers[k]) >= QBITS + 6 && qcmp(s, small_integer(k)) > 0)) {
            qmov(sum, y);
            return;
        }
    }
    const qword* term = powers[CUTOFF];

    // Tail integral N^(1-s)/(s-1) and the end correction -N^-s/2.
    qnumber t;
    qsub(qone, s, t);
    if (t[1] == 0) {
        qdiv(t, qone, t);  // reports the pole
        qclear(y);
        qsetmax(y);
        return;
    }
    qnumber tail;
    qmul(small_integer(CUTOFF), term, tail);
    qdiv(t, tail, tail);
    qadd(tail, sum, sum);
    qmov(term, t);
    scale2(t, -1);
    qsub(t, sum, sum);

    // Corrections c_j = B_2j/(2j)! a_j with a_1 = s N^(-s-1) and
    // a_(j+1) = a_j (s + 2j - 1)(s + 2j) / N^2.
    qnumber a, c, factor;
    qdiv(small_integer(CUTOFF), term, a);
    qmul(s, a, a);
    int last = QEXP_MAX + 1;
    int reached = 0;
    for (int j = 1; j <= CORRECTIONS; ++j) {
        qmul(zeta_bern[j - 1], a, c);
        qadd(c, sum, sum);
        reached = distance(sum, c);
        if (c[1] == 0 || reached >= QBITS + 2) {
            qmov(sum, y);
            return;
        }
        if (c[1] >= last)
            break;
        last = c[1];
        qadd(small_integer(2 * j - 1), s, factor);
        qmul(factor, a, a);
        qadd(small_integer(2 * j), s, factor);
        qmul(factor, a, a);
        qmul(inverse_cutoff_squared, a, a);
        if (j == CORRECTIONS) {
            std::printf("zetac %d bits, %d terms\n", reached, j);
            qmov(sum, y);
            return;
        }
    }
    std::printf("zetac %d bits, %d terms\n", reached, CORRECTIONS);
    qmov(sum, y);
}

// zeta(s) for s < -1/2 by the functional equation (see the top of the file).
void zeta_reflected(const qword* s, qword* y)
{
    // sin(pi s/2) = (-1)^n sin(pi v) with u = s/2 = n + v, n the integer
    // nearest u; v = u - n is exact, so sin(pi v) keeps its relative accuracy
    // however close s lies to an even integer.
    qnumber u, n, v;
    qmov(s, u);
    scale2(u, -1);
    qadd(qhalf, u, n);
    qfloor(n, n);
    qsub(n, u, v);
    if (v[1] == 0) {  // s is a negative even integer
        qclear(y);
        return;
    }
    scale2(n, -1);
    bool negative = !is_integer(n);
    if (v[0] != 0) {
        negative = !negative;
        v[0] = 0;
    }

    // s = 1 - 2k with 2k <= 110: the exact Bernoulli fraction.
    qnumber r;
    qsub(s, qone, r);  // r = 1 - s
    if (is_integer(r) && qcmp(r, small_integer(2 * BERNOULLI_COUNT)) <= 0) {
        std::int32_t two_k = 0;
        qintfrac(r, &two_k, n);
        zeta_odd_negative(two_k / 2, y);
        return;
    }

    // ln|zeta(s)| = s ln(2 pi) - ln pi + ln|sin(pi v)| + ln Gamma(1 - s) + ln zeta(1 - s).
    qnumber total, part;
    qmul(s, ln_two_pi, total);
    qsub(ln_pi, total, total);
    qmul(qpi, v, part);
    qsin(part, part);
    qlog(part, part);
    qadd(part, total, total);
    qlgamr(r, part);
    qadd(part, total, total);
    zetac(r, part);
    qadd(qone, part, part);
    qlog(part, part);
    qadd(part, total, total);
    qexp(total, y);
    if (negative)
        qneg(y);
}

// zeta(s) - 1 into y, returning true, for s >= -1/2; zeta(s), returning
// false, for s < -1/2, where the subtraction of 1 may cost digits that a
// caller wanting zeta(s) itself keeps.
bool compute(const qword* s, qword* y)
{
    qnumber minus_half;
    qmov(qhalf, minus_half);
    qneg(minus_half);
    if (qcmp(s, minus_half) < 0) {
        zeta_reflected(s, y);
        return false;
    }
    if (s[0] == 0 && s[1] > QEXP_BIAS + 15) {  // s >= 2^15
        qclear(y);
        return true;
    }
    zeta_euler_maclaurin(s, y);
    return true;
}

// The cache entry of the integer j, |j| < CACHED_INTEGERS, j != 1, filled
// on first use; *less_one tells whether it holds zeta(j) - 1 or zeta(j).
const qword* cached(int j, bool* less_one)
{
    const bool positive = j >= 0;
    qword* entry = positive ? cache.positive[j] : cache.negative[-j];
    bool& valid = positive ? cache.positive_valid[j] : cache.negative_valid[-j];
    if (!valid) {
        qnumber s;
        const std::int32_t n = j;
        ltoq(&n, s);
        compute(s, entry);
        valid = true;  // only now that the entry is complete
    }
    *less_one = positive;
    return entry;
}

// zeta(j) - 1 or zeta(j) at an integer j != 1, as compute() says.
bool at_integer(std::int32_t j, qword* y)
{
    if (j > -CACHED_INTEGERS && j < CACHED_INTEGERS) {
        bool less_one = false;
        qmov(cached(j, &less_one), y);
        return less_one;
    }
    qnumber s;
    ltoq(&j, s);
    return compute(s, y);
}

}  // namespace

void zeta_init()
{
    qnumber factorial, t;
    qmov(qone, factorial);
    for (int j = 1; j <= CORRECTIONS; ++j) {
        qmul(small_integer(2 * j - 1), factorial, factorial);
        qmul(small_integer(2 * j), factorial, factorial);
        asctoq(bernoulli_fractions[j - 1].numerator, zeta_bern[j - 1]);
        asctoq(bernoulli_fractions[j - 1].denominator, t);
        qmul(factorial, t, t);
        qdiv(t, zeta_bern[j - 1], zeta_bern[j - 1]);
    }
    qmov(qone, inverse_factorials[0]);
    for (int j = 1; j <= TAYLOR_TERMS; ++j)
        qdiv(small_integer(j), inverse_factorials[j - 1], inverse_factorials[j]);
    for (int k = 2; k <= CUTOFF; ++k) {
        least_factor[k] = k;
        for (int p = 2; p * p <= k; ++p) {
            if (k % p == 0) {
                least_factor[k] = p;
                break;
            }
        }
        if (least_factor[k] == k) {
            qlog(small_integer(k), zeta_logs[k]);
            qdiv(small_integer(k - 1), qone, t);
            qlog1p(t, zeta_log_steps[k]);
        }
    }
    qmul(small_integer(CUTOFF), small_integer(CUTOFF), t);
    qdiv(t, qone, inverse_cutoff_squared);
    pi_scaled(1, t);
    qlog(t, ln_two_pi);
    qlog(qpi, ln_pi);
    zeta_ready = true;
}

void zetac(const qword* s, qword* y)
{
    if (!zeta_ready)
        zeta_init();
    bool less_one;
    std::int32_t j = 0;
    qnumber frac;
    qintfrac(s, &j, frac);
    if (frac[1] == 0 && j != 1 && j != 0x7FFFFFFF && j != -0x7FFFFFFF)
        less_one = at_integer(j, y);
    else
        less_one = compute(s, y);
    if (!less_one)
        qsub(qone, y, y);
}

void zeta_integer(std::int32_t j, qword* y)
{
    if (!zeta_ready)
        zeta_init();
    if (at_integer(j, y))
        qadd(qone, y, y);
}
