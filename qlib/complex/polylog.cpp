// qpolylog: the polylogarithm Li_n(z) = sum_{k>=1} z^k / k^n of an integer
// order n and a complex z, continued analytically (the principal branch, cut
// along the real axis from 1 to infinity; on the cut the value below it).
//
// Method per region, the first that applies:
//  - n = 0: z/(1 - z), its pole at z = 1 reported as "qpolylog" singularity
//    with the overflow value, as for n <= -1. n = 1: -ln(1 - z), its real part through log1p when
//    |Re z| + |Im z| < 1/2, so that a small z keeps its relative accuracy.
//  - n >= 2 at z = 1: zeta(n); at z = -1: -(1 - 2^(1-n)) zeta(n).
//  - n >= 2, |Re z| >= 2 or |Im z| >= 2: the inversion formula
//      Li_n(z) = -l^n/n! + 2 sum_{k=1..n/2} Li_2k(-1) l^(n-2k)/(n-2k)! - (-1)^n Li_n(1/z),
//    l = ln(-z), with Li_n(1/z) by one of the two series below. The sum runs
//    upward in the power of l and stops once the powers no longer reach the
//    last place (for large n long before n/2 terms).
//  - n >= 2 elsewhere: the power series, or the series in m = ln z,
//      Li_n(z) = sum_{k != n-1} zeta(n-k) m^k/k! + (H_(n-1) - ln(-m)) m^(n-1)/(n-1)!,
//    whichever needs fewer operations by an estimate made in double precision
//    from |z| and |m| (the power series wins near 0 and for large n). The
//    zeta values at integers are kept once computed (zeta_integer).
//  - n <= -1: Li_n is the rational function (z d/dz)^(-n) z/(1 - z), with a
//    pole at z = 1 ("qpolylog" singularity, overflow value). For |z| > 1,
//    Li_n(z) = (-1)^(n+1) Li_n(1/z). Inside the unit circle the cheapest of:
//    the power series; the series in m, Li_n(z) = (-n)! (-m)^(n-1) +
//    sum_k zeta(n-k) m^k/k! (orders down to -60, |m| <= 3.8); and for large
//    orders the sum over the poles, Li_n(z) = (-n)! sum_{j in Z} (2 pi i j - m)^(n-1),
//    each term formed as the exponential of its logarithm, so that a value
//    beyond the range reports the overflow of the exponential instead of
//    failing inside the sum.
//  - n >= 2, real z > 1: the imaginary part is formed directly as
//    -pi (ln z)^(n-1)/(n-1)!, which for large n lies far below the last
//    place of the real part that the series reach.
// Stop rules: every series stops when its latest term, times the bound
// 1/(1 - q) of the rest of a series whose terms fall by the ratio q, no
// longer reaches the last place of the sum (distance 338 bits plus the bits
// of that bound). The power series also stops at 2^20 terms with the report
// "qpolylog" partial loss of precision.
// Accuracy, measured against mpmath at 130 digits and exact rational values,
// as |error| / |Li_n(z)| in units of 2^-336: the closed forms 3, the power
// series 106, the series in ln z 131, the inversion 57; negative orders up to
// 5.5e4 at order -300, as the terms of the sum over the poles are
// exponentials of arguments of size |n| ln |n|; the real dilogarithm 69 ulp
// against MPFR. Every case prints 70 correct digits.
#include <cmath>

#include "complex/parts.h"
#include "complex/qcomplex.h"
#include "core/numerr.h"
#include "func/expword.h"
#include "func/qfunc.h"

namespace {

constexpr double STOP_BITS = QBITS + 2;
constexpr std::int32_t TERM_LIMIT = 1 << 20;
constexpr std::int32_t POLE_TERMS = 4096;  // on each side of the sum over the poles
constexpr int SERIES_IN_LOG_MIN_ORDER = -60;  // the series in m for n >= this
constexpr double TWO_PI = 6.283185307179586;

// log2 |x| from the exponent word and the leading mantissa word, for the
// choice of method and the stop rules; a zero gives a large negative value.
double log2_abs(const qword* x)
{
    if (x[1] == 0)
        return -1e9;
    return static_cast<double>(x[1]) - QEXP_BIAS + std::log2(x[3] / 65536.0);
}

double log2_abs_complex(const qword* z) { return std::max(log2_abs(re(z)), log2_abs(im(z))); }

// The value of x in double precision, for moderate x (the estimates).
double approx(const qword* x)
{
    if (x[1] == 0)
        return 0;
    const double m = (x[3] + x[4] / 65536.0) / 65536.0;
    const double v = std::ldexp(m, static_cast<int>(x[1]) - QEXP_BIAS);
    return x[0] ? -v : v;
}

// log2 |z| and arg z in double precision from the exponent words and the
// leading mantissa words, so that no part below or beyond the double range
// turns the estimates into zeros or infinities.
struct Position {
    double log2_r;
    double angle;
};

Position position(const qword* z)
{
    const double e = log2_abs_complex(z);
    auto scaled = [e](const qword* x) {
        if (x[1] == 0)
            return 0.0;
        const double m = (x[3] + x[4] / 65536.0) / 65536.0;
        const double v = std::ldexp(m, static_cast<int>(static_cast<double>(x[1]) - QEXP_BIAS - std::floor(e)));
        return x[0] ? -v : v;
    };
    const double x = scaled(re(z)), y = scaled(im(z));
    return {std::floor(e) + std::log2(std::hypot(x, y)), std::atan2(y, x)};
}

// Whether the latest term c can be dropped with the rest of a series whose
// terms fall at least by the ratio q < 1.
bool series_done(const qword* sum, const qword* c, double q)
{
    if (q >= 1)
        return false;
    return log2_abs_complex(sum) - log2_abs_complex(c) >= STOP_BITS + std::log2(1 / (1 - q));
}

// Reports the code and stores the positive overflow value + 0i.
void report(const char* name, int code, qword* w)
{
    numerr(name, code);
    qclear(re(w));
    qsetmax(re(w));
    qclear(im(w));
}

void set_real(const qword* x, qword* w)
{
    qmov(x, re(w));
    qclear(im(w));
}

// The integer k as a qnumber.
void integer(std::int32_t k, qword* q) { ltoq(&k, q); }

// c = a * x for a complex a and a real x.
void scale(const qword* x, const qword* a, qword* c)
{
    qmul(x, re(a), re(c));
    qmul(x, im(a), im(c));
}

// 1/k into y; for k < RECIPROCALS from a table filled as it is asked for,
// since the series divide by the same small integers at every call.
constexpr std::int32_t RECIPROCALS = 4096;
void reciprocal(std::int32_t k, qword* y)
{
    static qnumber table[RECIPROCALS];
    static bool valid[RECIPROCALS] = {};
    if (k >= RECIPROCALS) {
        integer(k, y);
        qdiv(y, qone, y);
        return;
    }
    if (!valid[k]) {
        integer(k, table[k]);
        qdiv(table[k], qone, table[k]);
        valid[k] = true;
    }
    qmov(table[k], y);
}

// f = f * step / (a b), the step from one term's power to the next.
void advance(const qword* step, std::int32_t a, std::int32_t b, qword* f)
{
    qnumber ra, rb;
    reciprocal(a, ra);
    reciprocal(b, rb);
    qmul(ra, rb, ra);
    qcmul(step, f, f);
    scale(ra, f, f);
}

// Li_n(-1) = -(1 - 2^(1-n)) zeta(n) for n >= 2, as -(1 + (zeta(n) - 1) - 2^(1-n) zeta(n))
// so that the small difference from -1 keeps its digits; from n = 340 on it
// is below the last place of 1.
void alternating_zeta(std::int32_t n, qword* y)
{
    qmov(qone, y);
    qneg(y);
    if (n >= 340)
        return;
    qnumber zeta_less_one, t;
    integer(n, t);
    zetac(t, zeta_less_one);
    qadd(qone, zeta_less_one, t);
    scale2(t, 1 - n);
    qsub(t, zeta_less_one, t);
    qsub(t, y, y);
}

// Li_1(z) = -ln(1 - z).
void polylog_one(const qword* z, qword* w)
{
    qnumber half;
    qmov(qhalf, half);
    qnumber size;
    qabs(re(z), size);
    qnumber t;
    qabs(im(z), t);
    qadd(t, size, size);
    qcomplex d;
    qcsub(z, qcone, d);  // 1 - z
    if (qcmp(size, half) < 0) {
        // ln|1 - z| = log1p(x (x - 2) + y^2) / 2.
        qnumber v;
        qsub(qtwo, re(z), v);
        qmul(re(z), v, v);
        qmul(im(z), im(z), t);
        qadd(t, v, v);
        qlog1p(v, re(w));
        scale2(re(w), -1);
        qatan2(im(d), re(d), im(w));
    } else {
        qclog(d, w);
    }
    qcneg(w);
}

// Number of terms of the power series sum z^k / k^n before the stop rule
// holds, estimated from log2 |z| < 0 (capped at `cap`).
std::int32_t power_series_terms(int n, double log2_r, std::int32_t cap)
{
    if (!(log2_r < 0))
        return cap;
    double peak = log2_r;
    for (std::int32_t k = 1; k < cap; ++k) {
        const double lt = k * log2_r - n * std::log2(static_cast<double>(k));
        peak = std::max(peak, lt);
        const double q = std::exp2(log2_r - n * std::log2(1 + 1.0 / k));
        if (q < 1 && lt < peak - STOP_BITS - std::log2(1 / (1 - q)) - 2)
            return k;
    }
    return cap;
}

// Largest log2 |z^k k^-n| over the power series, for the overflow check of negative orders.
double power_series_peak(int n, double log2_r, std::int32_t terms)
{
    double peak = log2_r;
    for (std::int32_t k = 1; k <= terms; ++k)
        peak = std::max(peak, k * log2_r - n * std::log2(static_cast<double>(k)));
    return peak;
}

// Power series: w = sum_{k>=1} z^k k^-n, |z| <= 1, z != 1.
void power_series(int n, const qword* z, double log2_r, qword* w)
{
    qcomplex sum, p, c;
    qcmov(z, sum);
    qcmov(z, p);
    qnumber k_q, minus_n, kn;
    const std::int32_t order = -n;
    integer(order, minus_n);
    for (std::int32_t k = 2;; ++k) {
        if (k >= TERM_LIMIT) {
            numerr("qpolylog", 6);
            break;
        }
        qcmul(z, p, p);
        integer(k, k_q);
        qpowi(k_q, minus_n, kn);
        scale(kn, p, c);
        qcadd(c, sum, sum);
        const double q = std::exp2(log2_r - n * std::log2(1 + 1.0 / k));
        if ((is_zero(re(p)) && is_zero(im(p))) || series_done(sum, c, q))
            break;
    }
    qcmov(sum, w);
}

// The series in m = ln z for n >= 2, |m| < 2 pi.
void series_in_log(int n, const qword* z, qword* w)
{
    qcomplex m, l, f, sum, term, m2;
    qclog(z, m);
    const double mod_m = std::hypot(approx(re(m)), approx(im(m)));

    // l = H_(n-1) - ln(-m)
    qcmov(m, l);
    qcneg(l);
    qclog(l, l);
    qcneg(l);
    qnumber h, t;
    qclear(h);
    for (std::int32_t k = 1; k < n; ++k) {
        integer(k, t);
        qdiv(t, qone, t);
        qadd(t, h, h);
    }
    qadd(h, re(l), re(l));
    const double log2_l = std::max(1.0, log2_abs_complex(l) + 1);

    zeta_integer(n, t);
    set_real(t, sum);
    qcmov(qcone, f);
    std::int32_t k = 1;
    for (; k <= n + 1; ++k) {
        advance(m, k, 1, f);
        if (k == n - 1) {
            qcmul(l, f, term);
        } else {
            zeta_integer(n - k, t);
            scale(t, f, term);
        }
        qcadd(term, sum, sum);
        // Before k = n - 1 the factors zeta(n - k) are at most zeta(2); once
        // k > 2 |m| the powers m^k/k! at least halve at each step, and nothing
        // later can reach the last place of the sum. The logarithmic term is
        // still added: for a real z > 1 it alone holds the imaginary part
        // -pi (ln z)^(n-1)/(n-1)!, however far below the real part that lies.
        if (k < n - 1 && k > 2 * mod_m + 2
            && log2_abs_complex(sum) - log2_abs_complex(f) >= STOP_BITS + 4 + log2_l) {
            while (++k <= n - 1)
                advance(m, k, 1, f);
            qcmul(l, f, term);
            qcadd(term, sum, w);
            return;
        }
    }
    // zeta vanishes at the negative even integers: only every other k from here.
    qcmul(m, m, m2);
    const double q = (mod_m / TWO_PI) * (mod_m / TWO_PI);
    for (k = n + 3;; k += 2) {
        advance(m2, k - 1, k, f);
        zeta_integer(n - k, t);
        scale(t, f, term);
        qcadd(term, sum, sum);
        if (series_done(sum, term, q) || k > TERM_LIMIT)
            break;
    }
    qcmov(sum, w);
}

// Li_n(z) for n >= 2 and |Re z|, |Im z| < 2, z != +-1: the cheaper series.
void polylog_inside(int n, const qword* z, qword* w)
{
    const Position at = position(z);
    const double mod_m = std::hypot(at.log2_r * std::log(2.0), at.angle);
    double log_cost = 1e18;
    if (mod_m < 0.9 * TWO_PI) {
        const double ratio_bits = std::log2(TWO_PI / mod_m);
        const double terms = (STOP_BITS + 10) / ratio_bits;
        // Two complex logarithms, then a short first stretch and every other k.
        log_cost = 180 + std::min<double>(n, terms) + std::max(0.0, terms - n) / 2;
    }
    // The count of power-series terms is sought only as far as it could win.
    const auto cap = static_cast<std::int32_t>(std::min(20000.0, log_cost / 1.5 + 1));
    const std::int32_t power_terms = power_series_terms(n, at.log2_r, cap);
    if (at.log2_r < 0 && power_terms < cap)
        power_series(n, z, at.log2_r, w);
    else
        series_in_log(n, z, w);
}

// The inversion formula for n >= 2 and |z| >= 2.
void polylog_inversion(int n, const qword* z, qword* w)
{
    qcomplex l, l2, f, s, t;
    qcmov(z, l);
    qcneg(l);
    qclog(l, l);
    qcmul(l, l, l2);
    const double mod_l = std::hypot(approx(re(l)), approx(im(l)));

    // s = sum over j = n - 2k of Li_(n-j)(-1) l^j / j!, j = n mod 2, n mod 2 + 2, ...
    int j = n % 2;
    if (j == 1)
        qcmov(l, f);
    else
        qcmov(qcone, f);
    qclear(s);
    qclear(im(s));
    qnumber eta;
    bool complete = true;
    for (; j <= n - 2; j += 2) {
        alternating_zeta(n - j, eta);
        scale(eta, f, t);
        qcadd(t, s, s);
        if (j > 2 * mod_l + 2 && log2_abs_complex(s) - log2_abs_complex(f) >= STOP_BITS + 2) {
            complete = false;
            break;
        }
        advance(l2, j + 1, j + 2, f);
    }
    scale2(re(s), 1);
    scale2(im(s), 1);
    if (complete)  // f = l^n / n!
        qcsub(f, s, s);

    qcomplex u;
    qcdiv(z, qcone, u);
    polylog_inside(n, u, u);
    if (n % 2 != 0)
        qcadd(u, s, w);
    else
        qcsub(u, s, w);
}

// Li_n(z) for n <= -1, |z| <= 1, z != 1, by the series in m.
void negative_series_in_log(int order, const qword* z, qword* w)
{
    const std::int32_t m_ord = -order;
    qcomplex m, sum, f, term, lead;
    qclog(z, m);
    const double mod_m = std::hypot(approx(re(m)), approx(im(m)));

    // (-n)! (-m)^(n-1) = m_ord! / (-m)^(m_ord + 1)
    qcomplex minus_m;
    qcmov(m, minus_m);
    qcneg(minus_m);
    qcmov(minus_m, lead);
    qnumber factorial, t;
    qmov(qone, factorial);
    for (std::int32_t k = 1; k <= m_ord; ++k) {
        qcmul(minus_m, lead, lead);
        integer(k, t);
        qmul(t, factorial, factorial);
    }
    qcomplex num;
    set_real(factorial, num);
    qcdiv(lead, num, sum);

    // sum over k of zeta(-m_ord - k) m^k / k!, zero where m_ord + k is even.
    qcmov(qcone, f);
    std::int32_t k = 0;
    if (m_ord % 2 == 0) {
        k = 1;
        qcmov(m, f);
    }
    qcomplex m2;
    qcmul(m, m, m2);
    for (;; k += 2) {
        zeta_integer(-m_ord - k, t);
        scale(t, f, term);
        qcadd(term, sum, sum);
        const double q = (mod_m / TWO_PI) * (mod_m / TWO_PI) * (m_ord + k + 1.0) * (m_ord + k + 2.0)
                         / ((k + 1.0) * (k + 2.0));
        if (series_done(sum, term, q) || k > TERM_LIMIT)
            break;
        advance(m2, k + 1, k + 2, f);
    }
    qcmov(sum, w);
}

// Li_n(z) for n <= -1, |z| <= 1, z != 1, by the sum over the poles
// (-n)! sum_j (2 pi i j - m)^(n-1), terms in the order of their size.
void negative_pole_sum(int order, const qword* z, qword* w)
{
    const std::int32_t m_ord = -order;
    qcomplex m, sum, v, t;
    qclog(z, m);
    const double a = approx(re(m)), b = approx(im(m));
    const double e = m_ord + 1.0;
    auto log2_size = [&](double j) { return -e / 2 * std::log2(a * a + (TWO_PI * j - b) * (TWO_PI * j - b)); };
    const double top = -e * position(m).log2_r;  // log2_size(0) without underflow for a tiny m
    qnumber lgam, power, tq;
    integer(m_ord + 1, tq);
    qlgamr(tq, lgam);
    if (approx(lgam) / std::log(2.0) + top > QEXP_MAX - QEXP_BIAS - 8) {
        report("qpolylog", 3, w);
        return;
    }
    integer(-(m_ord + 1), power);
    qclear(sum);
    qclear(im(sum));
    auto add_term = [&](std::int32_t j) {
        // v = 2 pi i j - m; t = exp(lgam - (m_ord + 1) ln v)
        qnumber two_pi_j;
        integer(j, two_pi_j);
        qmul(qpi, two_pi_j, two_pi_j);
        scale2(two_pi_j, 1);
        qcmov(m, v);
        qcneg(v);
        qadd(two_pi_j, im(v), im(v));
        qclog(v, t);
        scale(power, t, t);
        qadd(lgam, re(t), re(t));
        qcexp(t, t);
        qcadd(t, sum, sum);
    };
    add_term(0);
    // The terms of each side shrink like j^(n-1); stop each side once they
    // are below the last place of the largest term, with room for the rest.
    for (int side = -1; side <= 1; side += 2) {
        for (std::int32_t j = 1;; ++j) {
            const double size = log2_size(side * j);
            if (!(size >= top - STOP_BITS - 8 - std::log2(1 + j / e * 4)))
                break;
            if (j > POLE_TERMS) {  // not reached where this method is chosen
                numerr("qpolylog", 6);
                break;
            }
            add_term(side * j);
        }
    }
    qcmov(sum, w);
}

// Li_n(z) for n <= -1 and z != 1.
void polylog_negative(int n, const qword* z, qword* w)
{
    const Position at = position(z);
    const std::int32_t m_ord = -n;
    if (at.log2_r > 0) {
        qcomplex u;
        qcdiv(z, qcone, u);
        polylog_negative(n, u, u);
        if (m_ord % 2 == 0)
            qcneg(u);
        qcmov(u, w);
        return;
    }
    const double a = at.log2_r * std::log(2.0), b = at.angle;
    const double mod_m = std::hypot(a, b);
    // Costs in multiplications, roughly.
    // The size of the value is about that of the largest term of the sum
    // over the poles, (-n)! / |m|^(1-n); the power series may be used only
    // while its terms stay below the range and do not exceed that size by
    // more than 12 bits (they alternate in sign away from the positive axis).
    const double value_bits = std::lgamma(m_ord + 1.0) / std::log(2.0) - (m_ord + 1.0) / 2 * std::log2(a * a + b * b);
    const std::int32_t power_terms = power_series_terms(n, at.log2_r, 1 << 17);
    double power_cost = 1e18;
    if (power_terms < (1 << 17)) {
        const double peak = power_series_peak(n, at.log2_r, power_terms);
        if (peak < 16000 && peak - value_bits < 12)
            power_cost = power_terms * (20.0 + std::log2(m_ord + 1.0));
    }
    double log_cost = 1e18;
    if (n >= SERIES_IN_LOG_MIN_ORDER && mod_m <= 3.8)
        log_cost = 500 + m_ord + 10 * (STOP_BITS + 10 + m_ord) / std::log2(TWO_PI / mod_m);
    double pole_cost = 1e18;
    const double best = std::min(power_cost, log_cost);
    if (m_ord >= 8) {
        const double e = m_ord + 1.0;
        const double top = -e / 2 * std::log2(a * a + b * b);
        double count = 1;
        for (int side = -1; side <= 1; side += 2)
            for (double j = 1; j < 1e6 && 2500 * count < best; ++j, ++count)
                if (!(-e / 2 * std::log2(a * a + (TWO_PI * side * j - b) * (TWO_PI * side * j - b))
                      >= top - STOP_BITS - 8 - std::log2(1 + j / e * 4)))
                    break;
        pole_cost = 2500 * count;
    }
    if (power_cost <= log_cost && power_cost <= pole_cost)
        power_series(n, z, at.log2_r, w);
    else if (log_cost <= pole_cost)
        negative_series_in_log(n, z, w);
    else
        negative_pole_sum(n, z, w);
}

// y = -pi (ln x)^(n-1) / (n-1)! for a real x > 1: the imaginary part of
// Li_n(x) below the cut. The series in ln z and the inversion reach it only
// to the last place of the real part, far above it once n is large.
void imaginary_part_on_cut(int n, const qword* x, qword* y)
{
    qnumber l, r;
    qlog(x, l);
    qmov(qpi, y);
    qneg(y);
    for (std::int32_t k = 1; k < n && !is_zero(y); ++k) {
        reciprocal(k, r);
        qmul(l, r, r);
        qmul(r, y, y);
    }
}

bool is_real_value(const qword* z, const qword* v) { return is_zero(im(z)) && qcmp(re(z), v) == 0; }

}  // namespace

void qpolylog(std::int16_t n, const qword* z, qword* w)
{
    // Li_n for n <= 0 is a rational function with its pole at z = 1.
    if (n <= 0 && is_real_value(z, qone)) {
        report("qpolylog", 2, w);
        return;
    }
    if (n == 0) {
        qcomplex d;
        qcsub(z, qcone, d);
        qcdiv(d, z, w);
        return;
    }
    if (n == 1) {
        polylog_one(z, w);
        return;
    }
    if (is_zero(re(z)) && is_zero(im(z))) {  // every series starts with z
        qcmov(qczero, w);
        return;
    }
    qnumber t;
    if (is_real_value(z, qone)) {
        zeta_integer(n, t);
        set_real(t, w);
        return;
    }
    qnumber minus_one;
    qmov(qone, minus_one);
    qneg(minus_one);
    if (n >= 2 && is_real_value(z, minus_one)) {
        alternating_zeta(n, t);
        set_real(t, w);
        return;
    }
    if (n < 0)
        polylog_negative(n, z, w);
    else if (re(z)[1] > QEXP_ONE || im(z)[1] > QEXP_ONE)
        polylog_inversion(n, z, w);
    else
        polylog_inside(n, z, w);
    // A real z below 1 (for n < 0 any real z) has a real value; the series in
    // ln z and the inversion reach it through complex logarithms whose
    // imaginary parts cancel only to the last place.
    if (is_zero(im(z)) && (n < 0 || qcmp(re(z), qone) < 0))
        qclear(im(w));
    else if (is_zero(im(z)))
        imaginary_part_on_cut(n, re(z), im(w));
}
