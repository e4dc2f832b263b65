// Every complex function with its result in the same array as its argument.
#include <gtest/gtest.h>

#include <random>

#include "complex/qcomplex.h"
#include "complex_sweep.h"

namespace {

// The calculator passes its accumulator as argument and result: every
// function must read all of its argument before it stores a part.
TEST(ComplexFunctions, ResultMayBeTheArgument)
{
    using Unary = void (*)(const qword*, qword*);
    const Unary functions[] = {qcexp, qclog, qcsqrt, qcsin, qccos, qctan, qccot, qcasin, qcacos, qcatan};
    std::mt19937_64 rng(17);
    for (Unary f : functions) {
        for (int i = 0; i < 8; ++i) {
            qcomplex z, separate, in_place;
            csweep::box(QEXP_ONE - 30, QEXP_ONE + 3)(rng, z);
            f(z, separate);
            qcmov(z, in_place);
            f(in_place, in_place);
            for (int k = 0; k < NC; ++k)
                ASSERT_EQ(in_place[k], separate[k]) << csweep::describe(z);
        }
    }
    qcomplex a, b, separate;
    csweep::box(QEXP_ONE - 30, QEXP_ONE + 3)(rng, a);
    csweep::box(QEXP_ONE - 30, QEXP_ONE + 3)(rng, b);
    qcpow(a, b, separate);
    qcpow(a, b, a);
    for (int k = 0; k < NC; ++k)
        ASSERT_EQ(a[k], separate[k]);
}

}  // namespace
