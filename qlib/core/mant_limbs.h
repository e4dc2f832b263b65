// The mantissa of a working register, words 2 (carry) to 24 (guard), held as
// six 64-bit limbs for the routines that chain several mantissa steps.
//
// Limb 0 holds words 2..5 (word 2 in the top 16 bits), limb 5 holds words
// 22..24 and 16 bits of padding below word 24 that are zero when loaded and
// never stored, so bits shifted down into them are lost as they would be
// leaving word 24. Every routine computes exactly what its word-level
// counterpart in mant.h defines; those are thin wrappers around these.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "core/qnumber.h"

namespace mant_limbs {

using u64 = std::uint64_t;

constexpr int NLIMB = 6;
constexpr int WIDTH = 16 * (NW - 2);  // 368 bits, words 2..24

struct Limbs {
    u64 v[NLIMB];
};

// Four words in memory order, most significant first, as one limb.
inline u64 gather(const qword* x)
{
    if constexpr (std::endian::native == std::endian::little) {
        u64 m;
        std::memcpy(&m, x, sizeof m);
        m = std::rotl(m, 32);
        return (m & 0x0000FFFF0000FFFFull) << 16 | ((m >> 16) & 0x0000FFFF0000FFFFull);
    } else {
        return u64{x[0]} << 48 | u64{x[1]} << 32 | u64{x[2]} << 16 | x[3];
    }
}

inline void scatter(u64 m, qword* x)
{
    if constexpr (std::endian::native == std::endian::little) {
        m = (m & 0x0000FFFF0000FFFFull) << 16 | ((m >> 16) & 0x0000FFFF0000FFFFull);
        m = std::rotl(m, 32);
        std::memcpy(x, &m, sizeof m);
    } else {
        for (int t = 0; t < 4; ++t)
            x[t] = static_cast<qword>(m >> (48 - 16 * t));
    }
}

// Words 2..24 of a working register.
inline Limbs load(const qword* x)
{
    Limbs l;
    for (int k = 0; k < NLIMB - 1; ++k)
        l.v[k] = gather(x + 2 + 4 * k);
    l.v[NLIMB - 1] = u64{x[22]} << 48 | u64{x[23]} << 32 | u64{x[24]} << 16;
    return l;
}

// Words 2..23 of a number, with a cleared guard word.
inline Limbs load_number(const qword* x)
{
    Limbs l;
    for (int k = 0; k < NLIMB - 1; ++k)
        l.v[k] = gather(x + 2 + 4 * k);
    l.v[NLIMB - 1] = u64{x[22]} << 48 | u64{x[23]} << 32;
    return l;
}

// Words 2..23 only; the guard word is dropped.
inline void store_number(const Limbs& l, qword* x)
{
    for (int k = 0; k < NLIMB - 1; ++k)
        scatter(l.v[k], x + 2 + 4 * k);
    x[22] = static_cast<qword>(l.v[NLIMB - 1] >> 48);
    x[23] = static_cast<qword>(l.v[NLIMB - 1] >> 32);
}

inline void store(const Limbs& l, qword* x)
{
    store_number(l, x);
    x[24] = static_cast<qword>(l.v[NLIMB - 1] >> 16);
}

inline bool guard_round_bit(const Limbs& l)
{
    return (l.v[NLIMB - 1] >> 31) & 1;
}

// b := b + a; a carry out of word 2 is lost.
inline void add(const Limbs& a, Limbs& b)
{
    u64 carry = 0;
    for (int k = NLIMB - 1; k >= 0; --k) {
        const u64 sum = b.v[k] + a.v[k];
        const u64 out = sum + carry;
        carry = (sum < a.v[k]) | (out < sum);
        b.v[k] = out;
    }
}

// b := b - a; a borrow out of word 2 is lost.
inline void sub(const Limbs& a, Limbs& b)
{
    u64 borrow = 0;
    for (int k = NLIMB - 1; k >= 0; --k) {
        const u64 diff = b.v[k] - a.v[k];
        const u64 out = diff - borrow;
        borrow = (b.v[k] < a.v[k]) | (diff < borrow);
        b.v[k] = out;
    }
}

// Shifting by whole words, then bytes, then bits gives the same bits as one
// shift by the total count, so each direction is one pass over the limbs.
inline void shift_up(Limbs& l, int count)
{
    const int skip = count / 64;
    const int bits = count % 64;
    for (int k = 0; k < NLIMB; ++k) {
        const int from = k + skip;
        const u64 hi = from < NLIMB ? l.v[from] : 0;
        const u64 lo = from + 1 < NLIMB ? l.v[from + 1] : 0;
        l.v[k] = bits ? (hi << bits | lo >> (64 - bits)) : hi;
    }
}

inline void shift_down(Limbs& l, int count)
{
    const int skip = count / 64;
    const int bits = count % 64;
    for (int k = NLIMB - 1; k >= 0; --k) {
        const int from = k - skip;
        const u64 lo = from >= 0 ? l.v[from] : 0;
        const u64 hi = from >= 1 ? l.v[from - 1] : 0;
        l.v[k] = bits ? (lo >> bits | hi << (64 - bits)) : lo;
    }
    l.v[NLIMB - 1] &= ~u64{0xFFFF};  // what left word 24 is lost
}

// Negative counts shift toward the less significant end.
inline void shift(Limbs& l, int count)
{
    if (count > 0)
        shift_up(l, count < WIDTH ? count : WIDTH);
    else if (count < 0)
        shift_down(l, -count < WIDTH ? -count : WIDTH);
}

// Brings the leading bit to bit 15 of word 3 with word 2 clear, and returns 1
// for a zero mantissa, whose shift_count is that of the 22 word steps the
// search would have taken (352).
inline int normalize(Limbs& l, int& shift_count)
{
    int zeros = 0;
    int k = 0;
    while (k < NLIMB && l.v[k] == 0) {
        zeros += 64;
        ++k;
    }
    if (k == NLIMB) {
        shift_count = 16 * (NW - 1 - 2);
        return 1;
    }
    zeros += std::countl_zero(l.v[k]);
    shift_count = zeros - 16;  // the leading bit belongs 16 places down, in word 3
    shift(l, shift_count);
    return 0;
}

// Words 2..23 as one number; the guard word and the padding take no part.
inline int cmp(const Limbs& a, const Limbs& b)
{
    for (int k = 0; k < NLIMB; ++k) {
        const u64 mask = k == NLIMB - 1 ? ~u64{0} << 32 : ~u64{0};
        const u64 x = a.v[k] & mask, y = b.v[k] & mask;
        if (x != y)
            return x > y ? 1 : -1;
    }
    return 0;
}

}  // namespace mant_limbs
