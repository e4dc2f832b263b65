// Whole-number word routines: copying, clearing, negation and the overflow value.
#include "core/qnumber.h"

#include <algorithm>

void qmov(const qword* src, qword* dst)
{
    std::copy_n(src, NQ, dst);
}

// The guard word collects bits below the mantissa during an operation, so a
// number entering the working form starts with it cleared.
void qmovx(const qword* src, qword* dst)
{
    std::copy_n(src, NQ, dst);
    dst[NQ] = 0;
}

// A working register keeps its guard word: callers clear it when they mean to.
void qclear(qword* x)
{
    std::fill_n(x, NQ, qword{0});
}

void qneg(qword* x)
{
    x[0] = static_cast<qword>(~x[0]);
}

// The largest magnitude stands in for infinity; the caller decides its sign.
void qsetmax(qword* x)
{
    x[1] = QEXP_MAX;
    x[2] = 0;
    std::fill_n(x + 3, NQ - 3, qword{0xFFFF});
}
