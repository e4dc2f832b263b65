// Comparison and conversion between qnumber and 32-bit integers.
#include "core/mant.h"
#include "core/qnumber.h"

#include <cstdint>

namespace {

// A zero has exponent 0 and may carry either sign word, which the
// word-by-word comparison would misorder. When both exponents are at most
// this (zeros and the very smallest magnitudes) the operands are compared
// through the sign of their difference instead.
constexpr int tiny_exponent = QBITS;

}  // namespace

// Three-way comparison: 1 if a > b, -1 if a < b, 0 if equal. Positive and
// negative zero are equal. Operands whose sign words differ are ordered by
// the sign of a alone, any non-zero sign word counting as negative. For equal
// sign words, the words read as unsigned values in order (exponent, then
// mantissa) order the magnitudes, and a negative sign reverses that order.
int qcmp(const qword* a, const qword* b)
{
    if (a[1] <= tiny_exponent && b[1] <= tiny_exponent) {
        qnumber t;
        qsub(b, a, t);
        if (t[1] != 0)
            return t[0] == 0 ? 1 : -1;
        if (a[1] == 0 && b[1] == 0)
            return 0;
        // Two distinct like-signed numbers whose difference lies below the
        // range also give a zero difference; the words still order them.
    }
    if (a[0] != b[0])
        return a[0] != 0 ? -1 : 1;
    const int r = a[0] == 0 ? 1 : -1;
    for (int k = 0; k < NQ; ++k) {
        if (a[k] != b[k])
            return a[k] > b[k] ? r : -r;
    }
    return 0;
}

// The exact value of a 32-bit signed integer: the magnitude is placed as a
// two-word integer in words 2 and 3 (binary point after word 3) and normalised.
void ltoq(const std::int32_t* n, qword* out)
{
    qwork a = {};
    std::uint32_t magnitude = static_cast<std::uint32_t>(*n);
    if (*n < 0) {
        a[0] = QSIGN_NEG;
        magnitude = 0u - magnitude;  // -2^31 keeps its magnitude 0x80000000
    }
    a[2] = static_cast<qword>(magnitude >> 16);
    a[3] = static_cast<qword>(magnitude & 0xFFFF);
    int shift_count = 0;
    if (mant_normalize(a, shift_count)) {
        qclear(out);
        return;
    }
    a[1] = static_cast<qword>(0x410F - shift_count);
    qmov(a, out);
}

// Splits x into its integer part n, truncated toward zero and saturated to
// +-0x7FFFFFFF, and the exact fraction f. For |x| >= 1 the fraction is
// |x| - |n| (positive); for |x| < 1 it is x itself with its sign. The integer
// bits are shifted up into the carry word (and out of it) so that the
// fraction is what remains below the binary point.
void qintfrac(const qword* x, std::int32_t* n, qword* f)
{
    qwork a;
    qmovx(x, a);
    const int k = static_cast<int>(x[1]) - QEXP_BIAS;  // bits before the binary point
    if (k <= 0) {
        *n = 0;
        qmov(x, f);
        return;
    }
    std::int32_t integer;
    if (k > 31) {
        integer = 0x7FFFFFFF;
        mant_shift(a, k);
    } else if (k > 16) {
        mant_shift(a, k - 16);
        integer = static_cast<std::int32_t>((static_cast<std::uint32_t>(a[2]) << 16) | a[3]);
        mant_shl16(a);
    } else {
        mant_shift(a, k);
        integer = a[2];
    }
    *n = x[0] != 0 ? -integer : integer;

    a[0] = 0;
    a[1] = QEXP_BIAS;
    a[2] = 0;
    int shift_count = 0;
    if (mant_normalize(a, shift_count)) {
        qclear(f);
        return;
    }
    a[1] = static_cast<qword>(QEXP_BIAS - shift_count);
    qmov(a, f);
}
