// e^v m for the complex special functions; see complex_series.h.
#include "complex/complex_series.h"

void exp_times(const qword* v, const qword* m, qword* out)
{
    const double r = approximate(re(v));
    qcomplex e;
    if (r < EXP_BELOW_RANGE || (is_zero(re(m)) && is_zero(im(m)))) {
        qcmov(qczero, out);
        return;
    }
    if (r > 11000) {
        qclog(m, e);
        qcadd(v, e, e);
        qcexp(e, out);
        return;
    }
    qcexp(v, e);
    qcmul(e, m, out);
}
