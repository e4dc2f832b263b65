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
#include <algorithm>

#include "core/mant.h"
#include "core/overflow.h"
#include "core/qnumber.h"

namespace {

// An operand more than 337 places below the other cannot reach the guard
// word's rounding bit, so the larger operand is the result.
constexpr int ALIGN_LIMIT = 337;

void add_signed(const qword* a, const qword* b, qword* c, bool subtract)
{
    qwork A, B;
    qmovx(a, A);
    qmovx(b, B);
    if (subtract)
        qneg(A);

    int d = int{A[1]} - int{B[1]};
    if (d > 0) {
        std::swap(A, B);
        d = -d;
    }
    if (d != 0) {
        if (d < -ALIGN_LIMIT) {
            qmov(B, c);
            return;
        }
        mant_shift(A, d);
    } else {
        const int order = mant_cmp(A, B);
        if (order == 0) {
            if (A[0] != B[0] || B[1] == 0) {
                qclear(c);
            } else if (B[1] >= QEXP_MAX) {
                store_overflow("qadd", B[0], c);
            } else {
                ++B[1];
                qmov(B, c);
            }
            return;
        }
        if (order > 0)
            std::swap(A, B);
    }

    const bool added = A[0] == B[0];
    if (added)
        mant_add(A, B);
    else
        mant_sub(A, B);

    int shift = 0;
    if (mant_normalize(B, shift)) {
        qclear(c);
        return;
    }
    int e = int{B[1]} - shift;
    if (e > QEXP_MAX) {
        store_overflow("qadd", B[0], c);
        return;
    }
    if (e < 0) {
        qclear(c);
        return;
    }
    B[1] = static_cast<qword>(e);

    if (added && (B[NW - 1] & 0x8000)) {
        qwork last_unit = {};
        last_unit[NQ - 1] = 1;
        mant_add(last_unit, B);
        mant_normalize(B, shift);
        if (shift != 0) {
            e = int{B[1]} - shift;
            if (e > QEXP_MAX) {
                store_overflow("qadd", B[0], c);
                return;
            }
            B[1] = static_cast<qword>(e);
        }
    }
    qmov(B, c);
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
