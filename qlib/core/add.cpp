// Addition and subtraction of qnumbers.
//
// Both run one procedure (subtraction negates its first operand). The operand
// with the smaller magnitude is aligned to the larger one by shifting its
// mantissa down; the bits shifted out collect in the guard word. A sum of
// like-signed magnitudes is rounded to nearest, halfway cases away from zero,
// on bit 15 of the guard word alone; a difference of magnitudes is truncated.
// Exact doublings and exact cancellations are recognised before the mantissa
// arithmetic. Results below the range are zero without a message; results
// above it are the overflow value with a report under "qadd".
//
// The working registers are held as limbs from start to end (mant_limbs.h).
#include <utility>

#include "core/mant_limbs.h"
#include "core/overflow.h"
#include "core/qnumber.h"

namespace {

using mant_limbs::Limbs;

// An operand more than 337 places below the other cannot reach the guard
// word's rounding bit, so the larger operand is the result.
constexpr int ALIGN_LIMIT = 337;

struct Register {
    qword sign;
    int exponent;
    Limbs mant;
};

Register load(const qword* x)
{
    return {x[0], x[1], mant_limbs::load_number(x)};
}

void store(const Register& r, qword* c)
{
    c[0] = r.sign;
    c[1] = static_cast<qword>(r.exponent);
    mant_limbs::store_number(r.mant, c);
}

void add_signed(const qword* a, const qword* b, qword* c, bool subtract)
{
    Register A = load(a);
    Register B = load(b);
    if (subtract)
        A.sign = static_cast<qword>(~A.sign);

    int d = A.exponent - B.exponent;
    if (d > 0) {
        std::swap(A, B);
        d = -d;
    }
    if (d != 0) {
        if (d < -ALIGN_LIMIT) {
            store(B, c);
            return;
        }
        mant_limbs::shift(A.mant, d);
    } else {
        const int order = mant_limbs::cmp(A.mant, B.mant);
        if (order == 0) {
            if (A.sign != B.sign || B.exponent == 0) {
                qclear(c);
            } else if (B.exponent >= QEXP_MAX) {
                store_overflow("qadd", B.sign, c);
            } else {
                ++B.exponent;
                store(B, c);
            }
            return;
        }
        if (order > 0)
            std::swap(A, B);
    }

    const bool added = A.sign == B.sign;
    if (added)
        mant_limbs::add(A.mant, B.mant);
    else
        mant_limbs::sub(A.mant, B.mant);

    int shift = 0;
    if (mant_limbs::normalize(B.mant, shift)) {
        qclear(c);
        return;
    }
    int e = B.exponent - shift;
    if (e > QEXP_MAX) {
        store_overflow("qadd", B.sign, c);
        return;
    }
    if (e < 0) {
        qclear(c);
        return;
    }
    B.exponent = e;

    if (added && mant_limbs::guard_round_bit(B.mant)) {
        constexpr Limbs last_unit = {{0, 0, 0, 0, 0, mant_limbs::u64{1} << 32}};  // bit 0 of word 23
        mant_limbs::add(last_unit, B.mant);
        mant_limbs::normalize(B.mant, shift);
        if (shift != 0) {
            e = B.exponent - shift;
            if (e > QEXP_MAX) {
                store_overflow("qadd", B.sign, c);
                return;
            }
            B.exponent = e;
        }
    }
    store(B, c);
}

}  // namespace

void qadd(const qword* a, const qword* b, qword* c)
{
    add_signed(a, b, c, false);
}

void qsub(const qword* a, const qword* b, qword* c)
{
    add_signed(a, b, c, true);
}
