// Complex multiplication and division in scaled form.
//
// Every component x != 0 with exponent word e is handled as the mantissa m
// (x with exponent word 0x4100, so 1 <= |m| < 2) and the 32-bit integer e.
// A product of two scaled mantissas has value (m1 m2) 2^(e1 + e2 - 0x8200):
// its partial products are formed near 1 and the exponent is put back only
// at the end, so a product or quotient whose value lies in the range never
// overflows or underflows on the way, whatever the operands' magnitudes.
#include "complex/parts.h"
#include "complex/qcomplex.h"
#include "core/numerr.h"

#include <cstdint>

namespace {

// v * 2^(offset - 0x8200) for a product, v * 2^(offset - offset of the
// denominator) for a quotient. A zero v has offset 0.
struct scaled {
    qnumber v;
    std::int32_t offset;
};

// x = m 2^(e - 0x4100): m into s.v, e into s.offset.
scaled scale(const qword* x)
{
    scaled s;
    qmov(x, s.v);
    s.offset = x[1];
    if (!is_zero(x))
        s.v[1] = QEXP_ONE;
    return s;
}

scaled product(const scaled& a, const scaled& b)
{
    scaled p;
    qmul(a.v, b.v, p.v);
    p.offset = is_zero(p.v) ? 0 : a.offset + b.offset;
    return p;
}

// p + q or p - q. The term with the larger offset is kept in full; the other
// is shifted down to its scale, or dropped when that shift would take it out
// of the exponent range (it is then far below the last place of the first).
scaled combine(scaled p, scaled q, bool subtract)
{
    if (is_zero(q.v))
        return p;
    if (is_zero(p.v)) {
        if (subtract)
            qneg(q.v);
        return q;
    }
    scaled r;
    if (p.offset >= q.offset) {
        const std::int32_t d = p.offset - q.offset;
        r.offset = p.offset;
        if (d >= q.v[1]) {
            qmov(p.v, r.v);
            return r;
        }
        q.v[1] = static_cast<qword>(q.v[1] - d);
    } else {
        const std::int32_t d = q.offset - p.offset;
        r.offset = q.offset;
        if (d < p.v[1])
            p.v[1] = static_cast<qword>(p.v[1] - d);
        else
            qclear(p.v);
    }
    if (subtract)
        qsub(q.v, p.v, r.v);
    else
        qadd(q.v, p.v, r.v);
    return r;
}

// out := x with the exponent word e. Beyond the range: the report and the
// overflow value with x's sign; below it: zero without a report.
void put_exponent(const qword* x, std::int32_t e, const char* name, qword* out)
{
    if (is_zero(x) || e <= 0) {
        qclear(out);
        return;
    }
    qmov(x, out);
    if (e > QEXP_MAX) {
        numerr(name, 3);
        qsetmax(out);
        return;
    }
    out[1] = static_cast<qword>(e);
}

// Both operands are real or imaginary multiples of one factor f: out =
// (f * x, f * y), with the real part negated when negate_real is set and the
// product is not zero.
void mul_by_part(const qword* f, const qword* x, const qword* y, bool negate_real, qword* out)
{
    qnumber r, i;
    qmul(f, x, r);
    qmul(f, y, i);
    if (negate_real && !is_zero(r))
        qneg(r);
    qmov(r, re(out));
    qmov(i, im(out));
}

// out = (x / f, y / f), the imaginary part negated by flipping its sign word
// when negate_imag is set.
void divide_by_part(const qword* f, const qword* x, const qword* y, bool negate_imag, qword* out)
{
    qnumber r, i;
    qdiv(f, x, r);
    qdiv(f, y, i);
    if (negate_imag)
        qneg(i);
    qmov(r, re(out));
    qmov(i, im(out));
}

}  // namespace

// c = a * b. A zero component saves two real multiplications, which matters
// because real numbers are qcomplex values with a zero imaginary part.
void qcmul(const qword* a, const qword* b, qword* c)
{
    if (is_zero(im(a))) {
        mul_by_part(re(a), re(b), im(b), false, c);
        return;
    }
    if (is_zero(im(b))) {
        mul_by_part(re(b), re(a), im(a), false, c);
        return;
    }
    if (is_zero(re(a))) {
        mul_by_part(im(a), im(b), re(b), true, c);
        return;
    }
    if (is_zero(re(b))) {
        mul_by_part(im(b), im(a), re(a), true, c);
        return;
    }
    const scaled ar = scale(re(a)), ai = scale(im(a)), br = scale(re(b)), bi = scale(im(b));
    const scaled real = combine(product(br, ar), product(bi, ai), true);
    const scaled imag = combine(product(br, ai), product(bi, ar), false);
    put_exponent(real.v, real.v[1] + real.offset - QEXP_MAX, "qcmul", re(c));
    put_exponent(imag.v, imag.v[1] + imag.offset - QEXP_MAX, "qcmul", im(c));
}

// c = b / a = b conj(a) / |a|^2, the numerator and the denominator both in
// scaled form; the quotient's exponent is the numerator's offset minus the
// denominator's.
void qcdiv(const qword* a, const qword* b, qword* c)
{
    if (is_zero(re(a)) && is_zero(im(a))) {
        numerr("qcdiv", 3);
        qclear(re(c));
        qsetmax(re(c));
        qclear(im(c));
        return;
    }
    if (is_zero(im(a))) {
        divide_by_part(re(a), re(b), im(b), false, c);
        return;
    }
    if (is_zero(re(a))) {
        // (x + iy) / (iv) = y/v - i x/v
        divide_by_part(im(a), im(b), re(b), true, c);
        return;
    }
    const scaled ar = scale(re(a)), ai = scale(im(a)), br = scale(re(b)), bi = scale(im(b));
    const scaled d = combine(product(ar, ar), product(ai, ai), false);
    const scaled num_re = combine(product(br, ar), product(bi, ai), false);
    const scaled num_im = combine(product(bi, ar), product(br, ai), true);
    qnumber r, i;
    qdiv(d.v, num_re.v, r);
    qdiv(d.v, num_im.v, i);
    put_exponent(r, r[1] + num_re.offset - d.offset, "qcdiv", re(c));
    put_exponent(i, i[1] + num_im.offset - d.offset, "qcdiv", im(c));
}
