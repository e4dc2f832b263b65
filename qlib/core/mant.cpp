// Word-level routines on the mantissa of a working register: words 2 (carry)
// to 24 (guard), most significant first, read as one 368-bit unsigned number.
#include "core/mant.h"

#include <bit>
#include <cstdint>

namespace {

constexpr int FIRST = 2;       // carry word
constexpr int LAST = NW - 1;   // guard word
constexpr int WIDTH = 16 * (LAST - FIRST + 1);

// Shifting by whole words, then bytes, then bits gives the same bits as one
// shift by the total count, so both directions are done in a single pass.
void shift_up(qword* x, int count)
{
    const int words = count / 16;
    const int bits = count % 16;
    for (int k = FIRST; k <= LAST; ++k) {
        const int from = k + words;
        const std::uint32_t hi = from <= LAST ? x[from] : 0u;
        const std::uint32_t lo = from + 1 <= LAST ? x[from + 1] : 0u;
        x[k] = static_cast<qword>(((hi << 16 | lo) << bits) >> 16);
    }
}

void shift_down(qword* x, int count)
{
    const int words = count / 16;
    const int bits = count % 16;
    for (int k = LAST; k >= FIRST; --k) {
        const int from = k - words;
        const std::uint32_t lo = from >= FIRST ? x[from] : 0u;
        const std::uint32_t hi = from - 1 >= FIRST ? x[from - 1] : 0u;
        x[k] = static_cast<qword>((hi << 16 | lo) >> bits);
    }
}

}  // namespace

void mant_add(const qword* a, qword* b)
{
    std::uint32_t carry = 0;
    for (int k = LAST; k >= FIRST; --k) {
        const std::uint32_t sum = std::uint32_t{b[k]} + a[k] + carry;
        b[k] = static_cast<qword>(sum);
        carry = sum >> 16;
    }
}

void mant_sub(const qword* a, qword* b)
{
    std::uint32_t borrow = 0;
    for (int k = LAST; k >= FIRST; --k) {
        const std::uint32_t diff = std::uint32_t{b[k]} - a[k] - borrow;
        b[k] = static_cast<qword>(diff);
        borrow = (diff >> 16) & 1;
    }
}

void mant_shr1(qword* x) { shift_down(x, 1); }
void mant_shl1(qword* x) { shift_up(x, 1); }
void mant_shr8(qword* x) { shift_down(x, 8); }
void mant_shl8(qword* x) { shift_up(x, 8); }
void mant_shr16(qword* x) { shift_down(x, 16); }
void mant_shl16(qword* x) { shift_up(x, 16); }

void mant_shift(qword* x, int count)
{
    if (count > 0)
        shift_up(x, count < WIDTH ? count : WIDTH);
    else if (count < 0)
        shift_down(x, -count < WIDTH ? -count : WIDTH);
}

// Moves the mantissa so that word 2 is 0 and bit 15 of word 3 is set. A
// mantissa with nothing in words 3 to 24 reports itself zero after the 22
// word steps the search would have taken (shift_count 352).
int mant_normalize(qword* x, int& shift_count)
{
    if (x[FIRST] != 0) {
        shift_count = -std::bit_width(x[FIRST]);
        shift_down(x, -shift_count);
        return 0;
    }
    int first = FIRST + 1;
    while (first <= LAST && x[first] == 0)
        ++first;
    if (first > LAST) {
        shift_count = 16 * (LAST - FIRST);
        return 1;
    }
    shift_count = 16 * (first - (FIRST + 1)) + std::countl_zero(x[first]);
    if (shift_count != 0)
        shift_up(x, shift_count);
    return 0;
}

int mant_cmp(const qword* a, const qword* b)
{
    for (int k = FIRST; k < LAST; ++k) {
        if (a[k] != b[k])
            return a[k] > b[k] ? 1 : -1;
    }
    return 0;
}
