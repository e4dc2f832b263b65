// reduce_huge: exact quadrant and reduced argument of a huge angle.
//
// The argument is M 2^E with M its 336-bit integer mantissa. Only a window of
// 2/pi matters for (M 2^E)(2/pi) mod 4: bits of weight 2^-i with i <= E - 3
// contribute multiples of 8, so the window starts just before bit E and runs
// 79 words (1264 bits) past the binary point. The product is formed exactly
// in integer words; its integer part gives the quadrant and its fraction f
// the reduced argument. The part of 2/pi beyond the window changes f by less
// than 2^-900, so f keeps its full 336 bits even for an argument within
// 2^-550 of a multiple of pi/2, far closer than the closest qnumber is
// expected to come (about 2^-360, counting the arguments there are). The
// complement 1 - f for odd quadrants is also taken exactly, so cos and sin
// near their zeros keep full relative accuracy.
#include "func/trig_reduce.h"

#include "core/mant.h"
#include "func/expword.h"
#include "func/pi_table.h"

namespace {

constexpr int MANT_WORDS = 22;    // the mantissa shifted left by E mod 16
constexpr int WINDOW_WORDS = 80;  // words of 2/pi taken from the table
constexpr int PRODUCT_WORDS = MANT_WORDS + WINDOW_WORDS;

// Floor division by 16 of a possibly negative count.
int floor_div16(int n) { return n >= 0 ? n / 16 : -((15 - n) / 16); }

// p := a * b, little-endian words.
void multiply(const qword* a, const qword* b, qword* p)
{
    for (int k = 0; k < PRODUCT_WORDS; ++k)
        p[k] = 0;
    for (int i = 0; i < MANT_WORDS; ++i) {
        std::uint32_t carry = 0;
        for (int j = 0; j < WINDOW_WORDS; ++j) {
            const std::uint32_t t = std::uint32_t{a[i]} * b[j] + p[i + j] + carry;
            p[i + j] = static_cast<qword>(t);
            carry = t >> 16;
        }
        p[i + WINDOW_WORDS] = static_cast<qword>(carry);
    }
}

}  // namespace

int reduce_huge(const qword* a, int quarter_turns, qword* r)
{
    const int e = static_cast<int>(a[1]) - QEXP_BIAS - QBITS;
    const int q = floor_div16(e);
    const int shift = e - 16 * q;

    // Mantissa as a little-endian integer, shifted left by e mod 16.
    qword m[MANT_WORDS] = {};
    for (int i = 0; i < 21; ++i) {
        const std::uint32_t w = std::uint32_t{a[NQ - 1 - i]} << shift;
        m[i] |= static_cast<qword>(w);
        m[i + 1] = static_cast<qword>(w >> 16);
    }

    const int first = q - 1 > 0 ? q - 1 : 0;
    qword window[WINDOW_WORDS];
    for (int j = 0; j < WINDOW_WORDS; ++j)
        window[j] = two_over_pi_words[first + WINDOW_WORDS - 1 - j];

    qword p[PRODUCT_WORDS];
    multiply(m, window, p);
    const int fraction_words = first + WINDOW_WORDS - q;
    const int quadrant = (p[fraction_words] + quarter_turns) & 3;

    if (quadrant & 1) {
        // 1 - f as a two's complement over the fraction words.
        std::uint32_t borrow = 0;
        for (int k = 0; k < fraction_words; ++k) {
            const std::uint32_t word = p[k];
            p[k] = static_cast<qword>(0u - word - borrow);
            borrow = (word | borrow) != 0 ? 1 : 0;
        }
        if (!borrow) {  // f was 0, so 1 - f is exactly 1
            pi_scaled(-1, r);
            return quadrant;
        }
    }

    int top = fraction_words - 1;
    while (top >= 0 && p[top] == 0)
        --top;
    if (top < 0) {
        qclear(r);
        return quadrant;
    }
    qwork f = {};
    f[1] = static_cast<qword>(QEXP_BIAS + 16 * (top + 1 - fraction_words));
    for (int i = 0; i < 22 && top - i >= 0; ++i)
        f[3 + i] = p[top - i];
    int shift_count = 0;
    mant_normalize(f, shift_count);
    f[1] = static_cast<qword>(f[1] - shift_count);

    qnumber half_pi;
    pi_scaled(-1, half_pi);
    qmul(f, half_pi, r);
    return quadrant;
}
