// Complex arithmetic on pairs of doubles, with the overflow guards of the
// quotient and the absolute value, and the square root.

#include "dcomplex.h"

#include <cfloat>
#include <cmath>

#include "core/numerr.h"

void cadd(const dcomplex* a, const dcomplex* b, dcomplex* c)
{
    c->r = b->r + a->r;
    c->i = b->i + a->i;
}

void csub(const dcomplex* a, const dcomplex* b, dcomplex* c)
{
    c->r = b->r - a->r;
    c->i = b->i - a->i;
}

void cmul(const dcomplex* a, const dcomplex* b, dcomplex* c)
{
    // Both parts are formed before either is stored, so c may be a or b.
    const double re = b->r * a->r - b->i * a->i;
    const double im = a->i * b->r + b->i * a->r;
    c->i = im;
    c->r = re;
}

// b / a = b * conj(a) / |a|^2. Only a divisor smaller than 1 in magnitude can
// push a part of the quotient beyond the double range, so only then are the
// parts compared with d * MAX_DOUBLE before dividing.
void cdiv(const dcomplex* a, const dcomplex* b, dcomplex* c)
{
    const double d = a->i * a->i + a->r * a->r;
    const double p = b->i * a->i + b->r * a->r;
    const double q = b->i * a->r - a->i * b->r;
    if (d < 1.0) {
        const double y = d * DBL_MAX;
        if (std::fabs(p) > y || std::fabs(q) > y || d == 0.0) {
            c->r = DBL_MAX;
            c->i = DBL_MAX;
            numerr("cdiv", 3);
            return;
        }
    }
    c->r = p / d;
    c->i = q / d;
}

// Both parts are scaled by a common power of two near the geometric mean of
// their magnitudes, so the sum of squares neither overflows nor underflows;
// a part more than 27 binary orders below the other does not change the
// result and is ignored.
double cabs(const dcomplex* z)
{
    double x = std::fabs(z->r);
    double y = std::fabs(z->i);
    if (x == 0.0)
        return y;
    if (y == 0.0)
        return x;
    int ex = 0;
    int ey = 0;
    std::frexp(x, &ex);
    std::frexp(y, &ey);
    int e = ex - ey;
    if (e > 27)
        return x;
    if (e < -27)
        return y;
    e = (ex + ey) >> 1;
    x = std::ldexp(x, -e);
    y = std::ldexp(y, -e);
    const double r = std::sqrt(x * x + y * y);
    int er = 0;
    std::frexp(r, &er);
    er += e;
    if (er > 1024) {
        numerr("cabs", 3);
        return DBL_MAX;
    }
    if (er < -1077)
        return 0.0;
    return std::ldexp(r, e);
}

// A first root is formed from t = (|z| - x) / 2, which is the square of its
// imaginary part; when x is large and positive beside y, |z| - x cancels, so
// t comes from the series (y / x) * y / 4 instead. One Newton (Heron) step,
// the mean of q and z / q, then corrects the rounding of the first root.
void csqrt(const dcomplex* z, dcomplex* w)
{
    const double x = z->r;
    const double y = z->i;
    if (y == 0.0) {
        if (x < 0.0) {
            w->r = 0.0;
            w->i = std::sqrt(-x);
        } else {
            w->r = std::sqrt(x);
            w->i = 0.0;
        }
        return;
    }
    if (x == 0.0) {
        const double r = std::sqrt(std::fabs(y) * 0.5);
        w->r = y > 0 ? r : -r;
        w->i = r;
        return;
    }
    double t = 0.0;
    if (std::fabs(x) * 0.0002 > std::fabs(y) && x > 0.0)
        t = ((y / x) * 0.25) * y;
    else
        t = (cabs(z) - x) * 0.5;
    const double s = std::sqrt(t);
    const dcomplex q = {y / (s * 2.0), s};
    dcomplex tmp;
    cdiv(&q, z, &tmp);
    cadd(&q, &tmp, w);
    w->r = 0.5 * w->r;
    w->i = 0.5 * w->i;
}
