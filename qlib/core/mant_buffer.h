// The 26-word buffers of mantissa multiplication and division, and the
// truncated product that fills them.
//
// A buffer is laid out like a working register with one more word: word 2 is
// the integer part and word k (k >= 3) has the weight 2^(-16(k-2)).
#pragma once

#include <cstdint>

#include "core/qnumber.h"

constexpr int NB = 26;
using mbuffer = qword[NB];

// Truncated product to N words: the sum of every partial product a[i] * b[j]
// (3 <= i <= a_last, 3 <= j <= b_last) whose low word falls at position
// i + j - 2 <= N, with its high word one position up. Words 2 to N of out
// receive the sum, the rest of out is cleared.
//
// When the partial products are added one by one in order of increasing
// significance, the word two places above a product's low word has received
// nothing but single carries, so no carry ever leaves it: the result is the
// exact sum of the chosen products. Column sums in 64-bit accumulators give
// that same exact sum.
template <int N, int a_last, int b_last>
inline void trunc_product(const qword* a, const qword* b, qword* out)
{
    static_assert(N < NB && a_last < NB && b_last < NB);
    std::uint64_t column[NB] = {};
    for (int i = 3; i <= a_last; ++i) {
        for (int j = 3; j <= b_last && i + j - 2 <= N; ++j)
            column[i + j - 2] += std::uint32_t{a[i]} * b[j];
    }
    std::uint64_t carry = 0;
    for (int p = NB - 1; p >= 0; --p) {
        const std::uint64_t sum = p >= 2 && p <= N ? column[p] + carry : 0;
        out[p] = static_cast<qword>(sum);
        carry = sum >> 16;
    }
}
