// Copy, negation, addition, subtraction and modulus of qcomplex values.
// (Multiplication and division, with their scaled products, are in muldiv.cpp.)
#include "complex/parts.h"
#include "complex/qcomplex.h"
#include "func/qfunc.h"

#include <cstdint>

void qcmov(const qword* a, qword* c)
{
    qmov(re(a), re(c));
    qmov(im(a), im(c));
}

// A zero part keeps its sign word, so that -(0 + 3i) is 0 - 3i and the sign
// of a zero real part that a caller relies on survives the negation.
void qcneg(qword* a)
{
    if (!is_zero(re(a)))
        qneg(re(a));
    if (!is_zero(im(a)))
        qneg(im(a));
}

void qcadd(const qword* a, const qword* b, qword* c)
{
    qadd(re(a), re(b), re(c));
    qadd(im(a), im(b), im(c));
}

void qcsub(const qword* a, const qword* b, qword* c)
{
    qsub(re(a), re(b), re(c));
    qsub(im(a), im(b), im(c));
}

// |a| = sqrt(x^2 + y^2). Both parts are first brought near 1 by a common power
// of two k, so the squares neither overflow nor underflow for any argument;
// k is put back on the exponent of the root. When the exponents differ by
// more than 336 the smaller part changes the sum by less than half a unit in
// the last place and the larger part is the modulus.
void qcabs(const qword* a, qword* r)
{
    const std::int32_t er = a[1];
    const std::int32_t ei = im(a)[1];
    if (er - ei > QBITS || ei == 0) {
        qabs(re(a), r);
        return;
    }
    if (ei - er > QBITS || er == 0) {
        qabs(im(a), r);
        return;
    }
    const std::int32_t k = ((er - QEXP_ONE) + (ei - QEXP_ONE)) / 2;
    qnumber x, y;
    qmov(re(a), x);
    qmov(im(a), y);
    x[1] = static_cast<qword>(er - k);
    y[1] = static_cast<qword>(ei - k);
    qmul(x, x, x);
    qmul(y, y, y);
    qadd(x, y, x);
    qsqrt(x, r);
    r[1] = static_cast<qword>(r[1] + k);
}
