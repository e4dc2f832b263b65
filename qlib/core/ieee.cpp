// Conversions between qnumber and the IEEE binary64 and binary128 formats.
//
// Both formats are handled as little-endian 16-bit words, least significant
// first; the last word holds the sign (bit 15), the exponent field, and in a
// double the top four fraction bits. Conversions into qnumber are exact (every
// double and every 113-bit value lies inside the qnumber range). Conversions
// out of qnumber round to nearest with ties to even; results too large become
// the largest finite value of the format with the number's sign. An exponent
// field of all ones has no special meaning: it converts as a finite number.
#include "core/mant.h"
#include "core/numerr.h"
#include "core/qnumber.h"

namespace {

struct binary_format {
    int words;              // 16-bit words of the format
    int exponent_offset;    // qnumber exponent word minus the exponent field
    int lead_shift;         // the leading 1 sits this many bits above bit 15 of qwork word 3
    int max_field;          // the all-ones exponent field
    int round_word;         // qwork word holding the last kept bit
    qword last_bit;         // the last kept bit in that word
    int zero_below;         // a biased exponent at or below this gives a signed zero
    const char* overflow_name;  // reports overflow under this name, or silently saturates
};

// Double: 53-bit significand, 11-bit exponent field with bias 1023.
constexpr binary_format binary64 = {4, 0x3D01, 5, 0x7FF, 6, 0x0800, -53, "qtoe"};
// 113-bit: 15-bit exponent field with bias 16383. Results below 2^-16384 are
// zero; only the subnormals with the two largest exponents are produced.
constexpr binary_format binary113 = {8, 0x101, 1, 0x7FFF, 10, 0x8000, -2, nullptr};

// The top word's fraction bits (the bits below the exponent field).
constexpr qword fraction_mask(const binary_format& f)
{
    return static_cast<qword>((1u << (f.lead_shift - 1)) - 1);
}

// True if any of the lowest count bits of the register (guard word first) is
// set: these are the bits that a shift down by count pushes out of it.
bool low_bits_nonzero(const qword* a, int count)
{
    for (int k = NW - 1; k >= 2 && count > 0; --k, count -= 16) {
        const qword mask = count >= 16 ? 0xFFFF : static_cast<qword>((1u << count) - 1);
        if (a[k] & mask)
            return true;
    }
    return false;
}

void binary_to_q(const binary_format& f, const qword* w, qword* q)
{
    qwork y = {};
    const qword top = w[f.words - 1];
    y[0] = (top & 0x8000) ? QSIGN_NEG : 0;
    const int field = (top & 0x7FFF) >> (f.lead_shift - 1);
    const bool subnormal = field == 0;
    y[2] = top & fraction_mask(f);
    if (!subnormal)
        y[2] |= static_cast<qword>(1u << (f.lead_shift - 1));
    y[1] = static_cast<qword>(field + f.exponent_offset);
    for (int k = 0; k < f.words - 1; ++k)
        y[3 + k] = w[f.words - 2 - k];
    mant_shift(y, -f.lead_shift);
    if (subnormal) {
        int shift_count = 0;
        if (mant_normalize(y, shift_count)) {
            qclear(q);  // -0.0 becomes +0
            return;
        }
        // The subnormal's exponent is that of the smallest normal number.
        y[1] = static_cast<qword>(y[1] + 1 - shift_count);
    }
    qmov(y, q);
}

// The largest finite value of the format, keeping the sign already in the top word.
void saturate(const binary_format& f, qword* w)
{
    if (f.overflow_name)
        numerr(f.overflow_name, 3);
    w[f.words - 1] |= static_cast<qword>(((f.max_field - 1) << (f.lead_shift - 1)) | fraction_mask(f));
    for (int k = 0; k < f.words - 1; ++k)
        w[k] = 0xFFFF;
}

void q_to_binary(const binary_format& f, const qword* q, qword* w)
{
    qwork a;
    qmovx(q, a);  // w may share storage with q: read everything first
    for (int k = 0; k < f.words; ++k)
        w[k] = 0;
    w[f.words - 1] = a[0] != 0 ? 0x8000 : 0;
    int shift_count = 0;
    if (mant_normalize(a, shift_count))
        return;  // a signed zero
    int e = static_cast<int>(a[1]) - shift_count - f.exponent_offset;
    if (e >= f.max_field) {
        saturate(f, w);
        return;
    }

    bool sticky = false;
    if (e <= 0) {
        if (e <= f.zero_below)
            return;  // a signed zero
        // Bits pushed out below the guard word still count as a non-zero
        // rest; dropping them would turn values just above a halfway point
        // into ties.
        sticky = low_bits_nonzero(a, 1 - e);
        mant_shift(a, -(1 - e));
        e = 0;
    }

    const qword half_bit = f.last_bit >> 1;
    bool rest = sticky || (a[f.round_word] & (half_bit - 1)) != 0;
    for (int k = f.round_word + 1; k < NW && !rest; ++k)
        rest = a[k] != 0;
    if ((a[f.round_word] & half_bit) && (rest || (a[f.round_word] & f.last_bit))) {
        qwork unit = {};
        unit[f.round_word] = f.last_bit;
        mant_add(unit, a);
        if (a[2] != 0) {
            mant_shr1(a);
            ++e;
        }
        if (e == 0 && (a[3] & 0x8000))
            e = 1;  // the subnormal rounded up to the smallest normal number
        if (e >= f.max_field) {
            saturate(f, w);
            return;
        }
    }

    mant_shift(a, f.lead_shift);
    w[f.words - 1] |= static_cast<qword>((e << (f.lead_shift - 1)) | (a[2] & fraction_mask(f)));
    for (int k = 0; k < f.words - 1; ++k)
        w[f.words - 2 - k] = a[3 + k];
}

}  // namespace

void etoq(const qword* d, qword* q) { binary_to_q(binary64, d, q); }

void qtoe(const qword* q, qword* d) { q_to_binary(binary64, q, d); }

void e113toq(const qword* w, qword* q) { binary_to_q(binary113, w, q); }

void qtoe113(const qword* q, qword* w) { q_to_binary(binary113, q, w); }
