// Word-level routines on the mantissa of a working register: words 2 (carry)
// to 24 (guard), most significant first, read as one 368-bit unsigned number.
// They run on the limb form of mant_limbs.h, where a carry or shifted bit
// crosses four words per step.
#include "core/mant.h"

#include "core/mant_limbs.h"

using namespace mant_limbs;

void mant_add(const qword* a, qword* b)
{
    Limbs lb = load(b);
    add(load(a), lb);
    store(lb, b);
}

void mant_sub(const qword* a, qword* b)
{
    Limbs lb = load(b);
    sub(load(a), lb);
    store(lb, b);
}

void mant_shift(qword* x, int count)
{
    Limbs l = load(x);
    shift(l, count);
    store(l, x);
}

void mant_shr1(qword* x) { mant_shift(x, -1); }
void mant_shl1(qword* x) { mant_shift(x, 1); }
void mant_shr8(qword* x) { mant_shift(x, -8); }
void mant_shl8(qword* x) { mant_shift(x, 8); }
void mant_shr16(qword* x) { mant_shift(x, -16); }
void mant_shl16(qword* x) { mant_shift(x, 16); }

int mant_normalize(qword* x, int& shift_count)
{
    // Products and quotients arrive already normal; they need no limbs.
    if (x[2] == 0 && (x[3] & 0x8000)) {
        shift_count = 0;
        return 0;
    }
    Limbs l = load(x);
    const int zero = normalize(l, shift_count);
    store(l, x);
    return zero;
}

int mant_cmp(const qword* a, const qword* b)
{
    return cmp(load(a), load(b));
}
