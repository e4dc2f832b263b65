// The error function family: real erf beside MPFR's at 336 bits, and the
// complex erf, the Faddeeva function and Kummer's function on the points
// that erf_gp.gp times in PARI/GP (MPC has none of them).
#include <benchmark/benchmark.h>

#include <mpfr.h>

#include "complex/qcomplex.h"
#include "func/qfunc.h"
#include "complex_points.h"
#include "real_pairs.h"

namespace {

using real_pairs::register_pair;

void real_erf(const qword* x, qword* y)
{
    qcomplex z, w;
    qmov(x, z);
    qclear(z + NQ);
    qcerf(z, w);
    qmov(w, y);
}

// M(0.3 + 0.2i; 1.7 - 0.4i; z)
void confhyp_at(const qword* z, qword* w)
{
    static qcomplex a, b;
    static const bool ready = [] {
        asctoq("0.3", a);
        asctoq("0.2", a + NQ);
        asctoq("1.7", b);
        asctoq("-0.4", b + NQ);
        return true;
    }();
    (void)ready;
    qconfhyp(a, b, z, w);
}

const bool registered = [] {
    register_pair("erf [0.1, 3]", real_erf, mpfr_erf, 0.1, 3);
    register_pair("erf [3, 10]", real_erf, mpfr_erf, 3, 10);
    register_pair("erf [10, 30]", real_erf, mpfr_erf, 10, 30);
    // both parts in (-5, 5)
    const auto points = complex_points::make(-5, 100, -5, 100);
    complex_points::register_on("qcerf(|Re|,|Im| to 5)", qcerf, points);
    complex_points::register_on("qcerfw(|Re|,|Im| to 5)", qcerfw, points);
    complex_points::register_on("qconfhyp(0.3+0.2i, 1.7-0.4i, |Re|,|Im| to 5)", confhyp_at, points);
    return true;
}();

}  // namespace
