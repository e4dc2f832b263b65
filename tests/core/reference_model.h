// A literal model of the mantissa multiplication and division, word by word
// as the rules are written, with no attempt at speed: every partial product
// is added on its own into a 26-word buffer, the carry running two words up
// and no further, in order of decreasing position; the reciprocal is built by
// the Newton steps at their stated widths. The production routines must agree
// with it bit for bit.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/qnumber.h"

namespace model {

constexpr int NB = 26;
using buffer = qword[NB];

// Counts the carries that rule P dropped, so a test can show that a sweep
// reached that case.
inline long dropped_carries = 0;

inline void clear(qword* p)
{
    for (int k = 0; k < NB; ++k)
        p[k] = 0;
}

// One partial product x*y with its low word at position low, its high word at
// low-1 and the carry out of that at low-2, where the carry stops.
inline void add_partial(qword* p, qword x, qword y, int low)
{
    const std::uint32_t product = std::uint32_t{x} * std::uint32_t{y};
    std::uint32_t sum = std::uint32_t{p[low]} + (product & 0xFFFF);
    p[low] = static_cast<qword>(sum & 0xFFFF);
    sum = std::uint32_t{p[low - 1]} + (product >> 16) + (sum >> 16);
    p[low - 1] = static_cast<qword>(sum & 0xFFFF);
    sum = std::uint32_t{p[low - 2]} + (sum >> 16);
    p[low - 2] = static_cast<qword>(sum & 0xFFFF);
    if (sum >> 16)
        ++dropped_carries;
}

// Rule P(n): every product f[i]*g[j] with 3 <= i <= f_last, 3 <= j <= g_last
// and i+j-2 <= n, all products of position n first, then n-1, and so on.
inline void rule_p(qword* p, const qword* f, int f_last, const qword* g, int g_last, int n)
{
    for (int position = n; position >= 4; --position) {
        for (int i = 3; i <= f_last; ++i) {
            const int j = position + 2 - i;
            if (j >= 3 && j <= g_last)
                add_partial(p, f[i], g[j], position);
        }
    }
}

// Words first..last one bit up; 0 enters at the bottom, the top bit is lost.
inline void shl1(qword* x, int first, int last)
{
    for (int k = first; k <= last; ++k) {
        const qword below = k < last ? x[k + 1] : 0;
        x[k] = static_cast<qword>(((x[k] << 1) | (below >> 15)) & 0xFFFF);
    }
}

inline void sub_words(const qword* u, qword* w, int first, int last)
{
    int borrow = 0;
    for (int k = last; k >= first; --k) {
        const int diff = int{w[k]} - int{u[k]} - borrow;
        borrow = diff < 0 ? 1 : 0;
        w[k] = static_cast<qword>(diff + (borrow << 16));
    }
}

inline void mant_round(qword* p, qword* q)
{
    for (int step = 0; step < 3; ++step) {
        if ((p[3] & 0x8000) == 0 && q[1] != 0) {
            q[1] = static_cast<qword>(q[1] - 1);
            shl1(p, 3, 24);
        }
    }
    if (p[24] & 0x8000) {
        int carry = 1;
        for (int k = 23; k >= 2; --k) {
            const int sum = p[k] + carry;
            p[k] = static_cast<qword>(sum & 0xFFFF);
            carry = sum >> 16;
        }
        if (p[2] != 0) {
            for (int k = 23; k >= 2; --k) {
                const qword above = k > 2 ? p[k - 1] : 0;
                p[k] = static_cast<qword>((p[k] >> 1) | ((above & 1) << 15));
            }
            q[1] = static_cast<qword>(q[1] + 1);
        }
    }
}

inline void copy_words(const qword* from, qword* to, int first, int last)
{
    for (int k = first; k <= last; ++k)
        to[k] = from[k];
}

inline void mant_mul(const qword* a, qword* m)
{
    buffer P, R;
    clear(P);
    clear(R);
    copy_words(a, R, 2, 23);
    rule_p(P, m, 23, R, 23, 25);
    mant_round(P, m);
    copy_words(P, m, 2, 23);
}

inline void mant_mul1(const qword* a, qword* m)
{
    buffer P, R;
    clear(P);
    clear(R);
    copy_words(a, R, 2, 23);
    for (int i = 23; i >= 3; --i)
        add_partial(P, m[i], R[3], i + 1);
    mant_round(P, m);
    copy_words(P, m, 2, 23);
}

inline void mant_div(const qword* a, qword* q)
{
    buffer W, T, U, X, Y;
    clear(W);
    clear(T);
    clear(U);
    clear(X);
    clear(Y);
    copy_words(a, X, 0, 23);
    copy_words(q, Y, 0, 23);

    bool one_word = true;
    for (int k = 4; k <= 23; ++k)
        one_word = one_word && a[k] == 0;

    if (one_word) {
        // W := y / 2
        for (int k = 2; k <= 23; ++k) {
            const qword above = k > 2 ? Y[k - 1] : 0;
            W[k] = static_cast<qword>((Y[k] >> 1) | ((above & 1) << 15));
        }
        W[24] = static_cast<qword>((Y[23] & 1) << 15);
        W[25] = 0;
        const std::uint32_t d = X[3];
        std::uint32_t remainder = 0;
        std::uint32_t dividend = (std::uint32_t{W[3]} << 16) | W[4];
        for (int k = 3; k <= 24; ++k) {
            if (k > 3)
                dividend = (remainder << 16) | W[k + 1];
            U[k] = static_cast<qword>(dividend / d);
            remainder = dividend % d;
        }
        q[1] = static_cast<qword>(q[1] - 1);
    } else {
        const std::uint32_t d = X[3];
        const std::uint32_t two30 = 1u << 30;
        W[3] = static_cast<qword>(two30 / d);
        W[4] = static_cast<qword>(((two30 % d) << 16) / d);

        // second-word correction
        clear(T);
        clear(U);
        add_partial(T, W[3], W[4], 5);
        add_partial(T, W[3], W[4], 5);
        add_partial(T, W[4], W[4], 6);
        add_partial(T, W[3], W[3], 4);
        add_partial(U, T[5], X[4], 7);
        add_partial(U, T[4], X[4], 6);
        add_partial(U, T[3], X[4], 5);
        shl1(U, 3, 5);
        shl1(U, 3, 5);
        sub_words(U, W, 3, 4);

        for (const int n : {8, 12, 20, 25}) {
            clear(T);
            clear(U);
            rule_p(T, W, NB - 1, W, NB - 1, n);
            rule_p(U, T, NB - 1, X, 23, n);
            shl1(U, 2, n);
            sub_words(U, W, 2, n);
            shl1(W, 2, n);
        }
        clear(U);
        rule_p(U, Y, 23, W, 24, 25);
    }
    mant_round(U, q);
    copy_words(U, q, 2, 23);
}

}  // namespace model
