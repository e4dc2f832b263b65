// qfloor: the largest integer not above x.
//
// The fractional bits of the mantissa are cleared in place, whole words first
// and then the rest of the last partly fractional word through a mask; a
// negative x that had a fraction then steps down by one. Exact.
#include "func/qfunc.h"

namespace {

// Entry r clears the low r bits of a word.
constexpr qword floor_mask[17] = {
    0xFFFF, 0xFFFE, 0xFFFC, 0xFFF8, 0xFFF0, 0xFFE0, 0xFFC0, 0xFF80, 0xFF00,
    0xFE00, 0xFC00, 0xF800, 0xF000, 0xE000, 0xC000, 0x8000, 0x0000,
};

}  // namespace

void qfloor(const qword* x, qword* y)
{
    qnumber t;
    qmov(x, t);
    if (t[1] == 0) {
        qclear(y);
        return;
    }
    const std::int32_t e = static_cast<std::int32_t>(t[1]) - QEXP_BIAS;
    if (e <= 0) {
        qclear(y);
        if (t[0] != 0) {
            qmov(qone, y);
            qneg(y);
        }
        return;
    }
    int fraction_bits = QBITS - e;
    for (int k = NQ - 1; fraction_bits > 0; --k) {
        if (fraction_bits >= 16) {
            t[k] = 0;
            fraction_bits -= 16;
        } else {
            t[k] &= floor_mask[fraction_bits];
            fraction_bits = 0;
        }
    }
    if (t[0] != 0 && qcmp(t, x) != 0)
        qsub(qone, t, t);
    qmov(t, y);
}
