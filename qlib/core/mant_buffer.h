// The 26-word buffers of mantissa multiplication and division, and the
// truncated product that fills them.
//
// A buffer is laid out like a working register with one more word: word 2 is
// the integer part and word k (k >= 3) has the weight 2^(-16(k-2)).
//
// A truncated product to word N ("rule P(N)" below) forms only the word
// products a[i] * b[j] (i, j >= 3) whose low word falls at position
// i + j - 2 <= N, adds each with its low word there, its high word at the
// next more significant position and the carry out of that one position
// further, where the carry stops, and adds them in order of increasing
// significance.
//
// For speed the products work on the same numbers held as 64-bit limbs:
// limb 0 holds word 2 alone, limb k (k >= 1) holds words 4k-1 (high) to
// 4k+2 (low), so limbs 1 to 6 cover words 3 to 26.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

#include "core/qnumber.h"

constexpr int NB = 26;
using mbuffer = qword[NB];

namespace limbs {

__extension__ typedef unsigned __int128 u128;
using u64 = std::uint64_t;

constexpr int NL = 7;
using buffer = u64[NL];

// Factor limbs needed for words 3 to last_word.
constexpr int count_for(int last_word) { return (last_word + 1) / 4; }

// Words 2 to last_word of x as limbs; the other words are read as zero
// whatever x holds there.
template <int last_word>
inline void load(const qword* x, u64* limb)
{
    limb[0] = x[2];
    for (int k = 1; k < NL; ++k) {
        u64 v = 0;
        for (int t = 0; t < 4; ++t) {
            const int word = 4 * k - 1 + t;
            v = v << 16 | (word <= last_word ? x[word] : 0u);
        }
        limb[k] = v;
    }
}

// Limbs back into words 2 to last_word of x: 23 for the mantissa and carry
// word of a working register, 25 for a whole buffer.
template <int last_word>
inline void store(const u64* limb, qword* x)
{
    x[2] = static_cast<qword>(limb[0]);
    for (int k = 1; k < NL; ++k) {
        for (int t = 0; t < 4; ++t) {
            const int word = 4 * k - 1 + t;
            if (word <= last_word)
                x[word] = static_cast<qword>(limb[k] >> (16 * (3 - t)));
        }
    }
}

// Normalises and rounds a product or quotient buffer, counting in exponent.
// Up to three times, while bit 15 of word 3 is clear and exponent is not 0,
// words 3..24 move up one bit (word 25 stays) and exponent drops by one; then
// bit 15 of word 24 rounds word 23 up, the carry running to word 2, and a
// carry that reaches word 2 moves words 2..23 down one bit (word 24 stays)
// and raises exponent by one.
inline void round(u64* R, qword& exponent)
{
    constexpr u64 below_word_24 = 0xFFFFFFFF;
    constexpr u64 below_word_23 = 0xFFFFFFFFFFFF;
    const int clear = std::countl_zero(static_cast<std::uint16_t>(R[1] >> 48));
    const int steps = std::min({3, clear, int{exponent}});
    if (steps > 0) {
        exponent = static_cast<qword>(exponent - steps);
        const u64 kept = R[NL - 1] & below_word_24;
        for (int k = 1; k < NL - 1; ++k)
            R[k] = R[k] << steps | R[k + 1] >> (64 - steps);
        R[NL - 1] = (R[NL - 1] & ~below_word_24) << steps | kept;
    }
    if ((R[NL - 1] >> 47) & 1) {
        u64 carry = u64{1} << 48;
        for (int k = NL - 1; k >= 0 && carry; --k) {
            R[k] += carry;
            carry = R[k] < carry;
        }
        if (R[0] != 0) {
            const u64 kept = R[NL - 1] & below_word_23;
            for (int k = NL - 1; k >= 1; --k)
                R[k] = R[k] >> 1 | R[k - 1] << 63;
            R[0] >>= 1;
            R[NL - 1] = (R[NL - 1] & ~below_word_23) | kept;
            ++exponent;
        }
    }
}

inline u64 word_of(u64 limb, int t) { return (limb >> (16 * (3 - t))) & 0xFFFF; }

// Word t of limb a times word u of limb b lies in the 128-bit block product
// a*b at 16*(6 - t - u) bits. A block keeps the word products with
// t + u <= keep; when it keeps most of them, the dropped ones are subtracted
// from the full block product instead of adding the kept ones.
template <int keep>
inline u128 block_product(u64 a, u64 b)
{
    u128 v = 0;
    if constexpr (keep >= 6) {
        v = static_cast<u128>(a) * b;
    } else if constexpr (keep >= 3) {
        v = static_cast<u128>(a) * b;
        for (int t = 0; t < 4; ++t) {
            for (int u = 0; u < 4; ++u) {
                if (t + u > keep)
                    v -= static_cast<u128>(word_of(a, t) * word_of(b, u)) << (16 * (6 - t - u));
            }
        }
    } else if constexpr (keep >= 0) {
        for (int t = 0; t < 4; ++t) {
            for (int u = 0; u < 4; ++u) {
                if (t + u <= keep)
                    v += static_cast<u128>(word_of(a, t) * word_of(b, u)) << (16 * (6 - t - u));
            }
        }
    }
    return v;
}

// Block (I, J) of limbs holds the word products whose low word lies at
// 4(I+J) - 4 + t + u; rule P keeps those at N or above. Its high half adds
// into column I+J-1 and its low half into column I+J. With N <= 25 a low
// half that would fall below column 6 holds nothing.
template <int N, int I, int J>
constexpr int block_keep = N + 4 - 4 * (I + J);

template <int N, int I, int J, int times>
inline void add_block(u64 a, u64 b, u128* column)
{
    constexpr int keep = block_keep<N, I, J>;
    if constexpr (keep >= 0) {
        const u128 v = block_product<keep>(a, b);
        column[I + J - 1] += (v >> 64) * times;
        if constexpr (I + J < NL)
            column[I + J] += static_cast<u128>(static_cast<u64>(v)) * times;
    }
}

template <int N, int I, int... J>
inline void add_row(const u64* A, const u64* B, u128* column, std::integer_sequence<int, J...>)
{
    (add_block<N, I, J + 1, 1>(A[I], B[J + 1], column), ...);
}

template <int N, int LB, int... I>
inline void add_rows(const u64* A, const u64* B, u128* column, std::integer_sequence<int, I...>)
{
    (add_row<N, I + 1>(A, B, column, std::make_integer_sequence<int, LB>{}), ...);
}

// The square adds each cross block once, doubled.
template <int N, int I, int... J>
inline void add_square_row(const u64* A, u128* column, std::integer_sequence<int, J...>)
{
    (add_block<N, I, I + J, J == 0 ? 1 : 2>(A[I], A[I + J], column), ...);
}

template <int N, int L, int... I>
inline void add_square_rows(const u64* A, u128* column, std::integer_sequence<int, I...>)
{
    (add_square_row<N, I + 1>(A, column, std::make_integer_sequence<int, L - I>{}), ...);
}

inline void carry_columns(u128* column, u64* R)
{
    u128 carry = 0;
    for (int k = NL - 1; k >= 0; --k) {
        const u128 v = column[k] + carry;
        R[k] = static_cast<u64>(v);
        carry = v >> 64;
    }
}

// Truncated product to N words of the factor limbs 1..LA of A and 1..LB of
// B: every word product a[i] * b[j] whose low word falls at position
// i + j - 2 <= N, summed exactly.
//
// Rule P adds the word products one by one in order of increasing
// significance, so the word two places above a product's low word has
// received nothing but single carries and no carry ever leaves it: the rule
// yields the exact sum of the chosen products, which is what the 64-bit block
// products corrected on the boundary of the kept triangle give here.
template <int N, int LA, int LB>
inline void product(const u64* A, const u64* B, u64* R)
{
    static_assert(N <= 25 && LA < NL && LB < NL);
    u128 column[NL] = {};
    add_rows<N, LB>(A, B, column, std::make_integer_sequence<int, LA>{});
    carry_columns(column, R);
}

template <int N, int L>
inline void square(const u64* A, u64* R)
{
    static_assert(N <= 25 && L < NL);
    u128 column[NL] = {};
    add_square_rows<N, L>(A, column, std::make_integer_sequence<int, L>{});
    carry_columns(column, R);
}

}  // namespace limbs
