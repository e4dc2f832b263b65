// The power series of erf in extended fixed-point precision, for the points
// where its terms grow far beyond its sum.
//
// S = sum over n >= 0 of (-u^2)^n / (n! (2n+1)), so that erf u = (2/sqrt pi) u S.
// For u = x + iy the terms grow to about e^|u|^2 while S is about
// e^(y^2 - x^2) / |u|: in 336-bit arithmetic the sum would lose about
// 2.9 x^2 bits (near the diagonals, where erf is large, tens of bits). Here
// every term and the sum are integers N scaled by 2^-P, in as many 64-bit
// limbs as the largest term needs above the point, with 2^-P at least 2^-376
// below the estimate of |S| and below 1 (each term is formed from the one
// before, so the first ones, near 1, need it): the sum's error is the
// truncation of each term (about the number of terms times 2^-P), and
// nothing cancels. -u^2 is formed from the exact
// parts of u with 400 bits after the point. The loop stops when the term is
// below 2^-P and the terms are falling (n > |u|^2); the callers keep |u|
// below 16, so at most 19 limbs and about 1000 terms.
#include "complex/erf_series.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "complex/complex_series.h"
#include "func/pi_table.h"

namespace {

constexpr int MAX_LIMBS = 20;
constexpr int VARIABLE_POINT = 400;  // bits after the point of u and -u^2
constexpr int VARIABLE_LIMBS = (VARIABLE_POINT + 16) / 64 + 2;

using u64 = std::uint64_t;
__extension__ typedef unsigned __int128 u128;

// A signed fixed-point number: the integer N in two's complement over
// `limbs` limbs, least significant first; the scale 2^-P is the caller's.
struct Fixed {
    int limbs;
    std::array<u64, MAX_LIMBS> w{};
};

bool negative(const Fixed& a) { return (a.w[a.limbs - 1] >> 63) != 0; }

void negate(Fixed& a)
{
    u64 carry = 1;
    for (int k = 0; k < a.limbs; ++k) {
        const u64 v = ~a.w[k] + carry;
        carry = (carry && v == 0) ? 1 : 0;
        a.w[k] = v;
    }
}

void add_to(Fixed& a, const Fixed& b)
{
    u64 carry = 0;
    for (int k = 0; k < a.limbs; ++k) {
        const u128 s = static_cast<u128>(a.w[k]) + b.w[k] + carry;
        a.w[k] = static_cast<u64>(s);
        carry = static_cast<u64>(s >> 64);
    }
}

bool is_zero(const Fixed& a)
{
    return std::all_of(a.w.begin(), a.w.begin() + a.limbs, [](u64 v) { return v == 0; });
}

// out = a b 2^-shift (the scale of a times that of b, divided by 2^shift),
// truncated toward zero, in out.limbs limbs.
void multiply(const Fixed& a, const Fixed& b, int shift, Fixed& out)
{
    Fixed x = a, y = b;
    const bool sign = negative(x) != negative(y);
    if (negative(x))
        negate(x);
    if (negative(y))
        negate(y);
    std::array<u64, 2 * MAX_LIMBS + 1> p{};
    for (int i = 0; i < x.limbs; ++i) {
        if (x.w[i] == 0)
            continue;
        u64 carry = 0;
        for (int j = 0; j < y.limbs; ++j) {
            const u128 t = static_cast<u128>(x.w[i]) * y.w[j] + p[i + j] + carry;
            p[i + j] = static_cast<u64>(t);
            carry = static_cast<u64>(t >> 64);
        }
        p[i + y.limbs] = carry;
    }
    const int limb = shift / 64, bit = shift % 64;
    const int size = x.limbs + y.limbs;
    for (int k = 0; k < out.limbs; ++k) {
        const int s = k + limb;
        const u64 lo = s < size ? p[s] : 0;
        const u64 hi = s + 1 < size ? p[s + 1] : 0;
        out.w[k] = bit == 0 ? lo : (lo >> bit) | (hi << (64 - bit));
    }
    if (sign)
        negate(out);
}

// a = a * m / d for small positive integers, truncated toward zero.
void scale(Fixed& a, u64 m, u64 d)
{
    const bool sign = negative(a);
    if (sign)
        negate(a);
    u64 carry = 0;
    for (int k = 0; k < a.limbs; ++k) {
        const u128 t = static_cast<u128>(a.w[k]) * m + carry;
        a.w[k] = static_cast<u64>(t);
        carry = static_cast<u64>(t >> 64);
    }
    u64 rest = 0;
    for (int k = a.limbs - 1; k >= 0; --k) {
        const u128 t = (static_cast<u128>(rest) << 64) | a.w[k];
        a.w[k] = static_cast<u64>(t / d);
        rest = static_cast<u64>(t % d);
    }
    if (sign)
        negate(a);
}

// The qnumber q as N 2^-point, truncated below 2^-point.
Fixed from_qnumber(const qword* q, int point, int limbs)
{
    Fixed a;
    a.limbs = limbs;
    if (q[1] == 0)
        return a;
    // q = M 2^(e - 0x40FF - 336), M the 336-bit mantissa: N = M 2^shift
    const int shift = static_cast<int>(q[1]) - QEXP_BIAS - 336 + point;
    for (int k = 0; k < 21; ++k) {
        const int low = shift + 16 * (20 - k);  // position of the lowest bit of mantissa word k
        for (int b = 0; b < 16; ++b) {
            if (!((q[3 + k] >> b) & 1))
                continue;
            const int position = low + b;
            if (position >= 0 && position < 64 * limbs)
                a.w[position / 64] |= u64{1} << (position % 64);
        }
    }
    if (q[0] != 0)
        negate(a);
    return a;
}

// N 2^-point as a qnumber, rounded to nearest on the first bit below the
// mantissa (ties away from zero).
void to_qnumber(Fixed a, int point, qword* q)
{
    qclear(q);
    const bool sign = negative(a);
    if (sign)
        negate(a);
    int top = 64 * a.limbs - 1;
    while (top >= 0 && !((a.w[top / 64] >> (top % 64)) & 1))
        --top;
    if (top < 0)
        return;
    const auto bit = [&a](int position) -> unsigned {
        return position >= 0 ? static_cast<unsigned>((a.w[position / 64] >> (position % 64)) & 1) : 0u;
    };
    for (int k = 0; k < 21; ++k) {
        qword word = 0;
        for (int b = 0; b < 16; ++b)
            word = static_cast<qword>((word << 1) | bit(top - 16 * k - b));
        q[3 + k] = word;
    }
    int exponent = QEXP_BIAS + top + 1 - point;
    if (bit(top - 336)) {
        int k = 20;
        while (k >= 0 && q[3 + k] == 0xFFFF)
            q[3 + k--] = 0;
        if (k >= 0) {
            ++q[3 + k];
        } else {
            q[3] = 0x8000;
            ++exponent;
        }
    }
    q[1] = static_cast<qword>(exponent);
    q[0] = sign ? QSIGN_NEG : 0;
}

// 2/sqrt(pi) with CONSTANT_POINT bits after the point, built once from the
// bits of 2/pi: 2/sqrt(pi) = s r with s = 4/pi = 2 (2/pi) and r = 1/sqrt(s)
// by Newton's iteration r = r (3 - s r^2) / 2 from a double (53 bits, four
// steps: 848).
constexpr int CONSTANT_POINT = 448;
constexpr int CONSTANT_LIMBS = CONSTANT_POINT / 64 + 2;

const Fixed& two_over_sqrt_pi()
{
    static const Fixed c = [] {
        Fixed s{CONSTANT_LIMBS}, r{CONSTANT_LIMBS}, t{CONSTANT_LIMBS}, three{CONSTANT_LIMBS}, out{CONSTANT_LIMBS};
        for (int j = 1; j <= CONSTANT_POINT; ++j)  // bit j after the point of 2/pi, doubled
            if ((two_over_pi_words[(j - 1) / 16] >> (15 - (j - 1) % 16)) & 1) {
                const int position = CONSTANT_POINT - j + 1;
                s.w[position / 64] |= u64{1} << (position % 64);
            }
        const u64 seed = static_cast<u64>(std::ldexp(1 / std::sqrt(4 / M_PI), 53));
        const int low = CONSTANT_POINT - 53;
        r.w[low / 64] = seed << (low % 64);
        r.w[low / 64 + 1] = seed >> (64 - low % 64);
        three.w[CONSTANT_POINT / 64] = u64{3} << (CONSTANT_POINT % 64);
        for (int step = 0; step < 4; ++step) {
            multiply(r, r, CONSTANT_POINT, t);
            multiply(s, t, CONSTANT_POINT, t);
            negate(t);
            add_to(t, three);
            multiply(r, t, CONSTANT_POINT, r);
            scale(r, 1, 2);
        }
        multiply(s, r, CONSTANT_POINT, out);
        return out;
    }();
    return c;
}

struct Sum {
    Fixed re, im;
    int point;
};

// S for u with 2^-point at least 2^-376 below both 1 and the estimate of
// |S|, and below 2^-floor more where the caller subtracts from it.
Sum series(const qword* u, int floor)
{
    const double x = std::fabs(approximate(re(u))), y = std::fabs(approximate(im(u)));
    const double size2 = x * x + y * y;
    // log2 of the largest term and of the estimate of |S| (S near
    // e^(y^2 - x^2) / |u| where y > x, near 1 / |u| elsewhere)
    const int largest = static_cast<int>(1.4427 * size2) + 4;
    const int sum = static_cast<int>(1.4427 * std::max(0.0, y * y - x * x) - std::log2(1 + std::sqrt(size2))) - 2;
    // Each term is formed from the one before, so the first terms (near 1)
    // need 2^-376 as much as the sum does.
    const int point = std::max({376, 376 - sum, 376 + floor});
    const int limbs = std::min(MAX_LIMBS, (largest + point + 2) / 64 + 2);

    // v = -u^2 with VARIABLE_POINT bits after the point, from the exact parts of u
    const Fixed ur = from_qnumber(re(u), VARIABLE_POINT, VARIABLE_LIMBS);
    const Fixed ui = from_qnumber(im(u), VARIABLE_POINT, VARIABLE_LIMBS);
    Fixed vr{VARIABLE_LIMBS}, vi{VARIABLE_LIMBS}, t{VARIABLE_LIMBS};
    multiply(ui, ui, VARIABLE_POINT, vr);  // y^2 - x^2
    multiply(ur, ur, VARIABLE_POINT, t);
    negate(t);
    add_to(vr, t);
    multiply(ur, ui, VARIABLE_POINT, vi);  // -2xy
    add_to(vi, vi);
    negate(vi);

    // T_n = T_(n-1) v (2n - 1) / (n (2n + 1)), S = sum T_n
    Sum r{Fixed{limbs}, Fixed{limbs}, point};
    r.re.w[point / 64] = u64{1} << (point % 64);
    Fixed tr = r.re, ti{limbs}, pr{limbs}, pi{limbs}, q{limbs};
    for (u64 n = 1; n < 4000; ++n) {
        multiply(tr, vr, VARIABLE_POINT, pr);
        multiply(ti, vi, VARIABLE_POINT, q);
        negate(q);
        add_to(pr, q);
        multiply(tr, vi, VARIABLE_POINT, pi);
        multiply(ti, vr, VARIABLE_POINT, q);
        add_to(pi, q);
        scale(pr, 2 * n - 1, n * (2 * n + 1));
        scale(pi, 2 * n - 1, n * (2 * n + 1));
        tr = pr;
        ti = pi;
        add_to(r.re, tr);
        add_to(r.im, ti);
        if (static_cast<double>(n) > size2 && is_zero(tr) && is_zero(ti))
            break;
    }
    return r;
}

}  // namespace

void erf_series_extended(const qword* u, qword* s)
{
    const Sum r = series(u, 0);
    to_qnumber(r.re, r.point, re(s));
    to_qnumber(r.im, r.point, im(s));
}

void erfc_series_extended(const qword* u, qword* c)
{
    // erfc u = 1 - (2/sqrt pi) u S, near e^(y^2 - x^2) / (sqrt pi |u|) where x > y
    const double x = std::fabs(approximate(re(u))), y = std::fabs(approximate(im(u)));
    const int small = static_cast<int>(1.4427 * std::max(0.0, x * x - y * y) + std::log2(2 + 2 * std::hypot(x, y))) + 4;
    Sum r = series(u, small);
    const Fixed ur = from_qnumber(re(u), VARIABLE_POINT, VARIABLE_LIMBS);
    const Fixed ui = from_qnumber(im(u), VARIABLE_POINT, VARIABLE_LIMBS);
    const int limbs = r.re.limbs;
    Fixed er{limbs}, ei{limbs}, q{limbs};
    // e = u S
    multiply(r.re, ur, VARIABLE_POINT, er);
    multiply(r.im, ui, VARIABLE_POINT, q);
    negate(q);
    add_to(er, q);
    multiply(r.re, ui, VARIABLE_POINT, ei);
    multiply(r.im, ur, VARIABLE_POINT, q);
    add_to(ei, q);
    // 1 - (2/sqrt pi) e
    multiply(er, two_over_sqrt_pi(), CONSTANT_POINT, r.re);
    multiply(ei, two_over_sqrt_pi(), CONSTANT_POINT, r.im);
    negate(r.re);
    negate(r.im);
    Fixed one{limbs};
    one.w[r.point / 64] = u64{1} << (r.point % 64);
    add_to(r.re, one);
    to_qnumber(r.re, r.point, re(c));
    to_qnumber(r.im, r.point, im(c));
}
