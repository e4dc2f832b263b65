// The complex square root and the complex power.
//
// qcsqrt: the principal root (real part >= 0). Method:
//  1. Scale z by an even power of two 2^-k so that the larger part lies in
//     [1, 4); the root is then scaled back by the exact shift 2^(k/2), so
//     no step can overflow or underflow for any argument.
//  2. A 53-bit estimate in IEEE double: with r = |c|, the part that adds to r
//     is sqrt((r + |a|)/2) and the other is b / (2 * that), so neither
//     cancels. The real part's sign word is cleared and the imaginary part
//     takes the sign word of Im z: for a negative real z, sqrt is +i sqrt|x|
//     when the imaginary sign word is 0 and -i sqrt|x| when it is set.
//  3. Three Newton steps w = (w + c/w)/2 in qcomplex arithmetic, without a
//     test: 53 bits become more than 336.
// A part far smaller than the other (more than 2^16640 times) does not
// survive the scaling. Only an imaginary part lost that way can still show in
// the root, as the small part b / (2 * large part); it is put back at the end.
// Accuracy: each part within 2 units in the last place.
//
// qcpow: a^b = e^(b ln a), so a negative real base has angle +pi and the
// result's relative error grows with |b ln a|: measured against MPC, within
// 32 units in the last place of |a^b| per unit of 1 + |b ln a| (26.5 the
// worst seen), most of it from the sine and cosine in e^(b ln a). A zero
// base: 0^b = 1 for Re b = 0 (with a domain report when Im b != 0), the
// positive overflow value with a domain report for Re b < 0, and 0 for
// Re b > 0.
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "complex/parts.h"
#include "complex/qcomplex.h"
#include "core/numerr.h"
#include "func/qfunc.h"

namespace {

void halve(qword* z)
{
    scale2(re(z), -1);
    scale2(im(z), -1);
}

}  // namespace

void qcsqrt(const qword* z, qword* w)
{
    if (is_zero(re(z)) && is_zero(im(z))) {
        qcmov(qczero, w);
        return;
    }
    const qword im_sign = im(z)[0];
    const bool im_dropped_possible = !is_zero(im(z));
    const std::int32_t top = re(z)[1] > im(z)[1] ? re(z)[1] : im(z)[1];
    const std::int32_t k = (top - QEXP_ONE) & ~std::int32_t{1};
    qcomplex c;
    qcmov(z, c);
    for (qword* part : {re(c), im(c)}) {
        if (is_zero(part))
            continue;
        if (part[1] > k)
            part[1] = static_cast<qword>(part[1] - k);
        else
            qclear(part);
    }
    const bool im_dropped = im_dropped_possible && is_zero(im(c));

    const double a = qtod(re(c)), b = qtod(im(c));
    const double r = std::sqrt(a * a + b * b);
    double p, q;
    if (a > 0.0) {
        p = std::sqrt((a + r) * 0.5);
        q = std::fabs(b / p * 0.5);
    } else {
        q = std::sqrt((r - a) * 0.5);
        p = std::fabs(b / q * 0.5);
    }
    if (b < 0.0)
        q = -q;
    qcomplex v, t;
    dtoq(p, re(v));
    dtoq(q, im(v));
    re(v)[0] = 0;
    im(v)[0] = im_sign;

    for (int step = 0; step < 3; ++step) {
        qcdiv(v, c, t);
        qcadd(t, v, v);
        halve(v);
    }
    scale2(re(v), k / 2);
    scale2(im(v), k / 2);

    if (im_dropped) {
        // w^2 = z gives 2 Re w Im w = Im z: the small part of the root is
        // Im z / (2 * the large part).
        qword* small = is_negative(re(z)) ? re(v) : im(v);
        const qword* large = is_negative(re(z)) ? im(v) : re(v);
        qdiv(large, im(z), small);
        scale2(small, -1);
        if (small == re(v))
            small[0] = 0;
    }
    qcmov(v, w);
}

void qcpow(const qword* a, const qword* b, qword* w)
{
    if (is_zero(re(a)) && is_zero(im(a))) {
        if (is_zero(re(b))) {
            if (!is_zero(im(b)))
                numerr("qcpow", 1);
            qcmov(qcone, w);
        } else if (is_negative(re(b))) {
            numerr("qcpow", 1);
            qcmov(qczero, w);
            qsetmax(re(w));
        } else {
            qcmov(qczero, w);
        }
        return;
    }
    qcomplex l;
    qclog(a, l);
    qcmul(l, b, l);
    qcexp(l, w);
}
