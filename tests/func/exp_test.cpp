// qexp and the hyperbolic functions against MPFR at 400 bits.
#include <gtest/gtest.h>

#include "func/qfunc.h"
#include "func_sweep.h"

namespace {

using sweep::magnitudes;
using sweep::uniform;

// Each region draws 2000 arguments from the same default seed and allows 4 units of the 336th bit.
// The last two windows sit just inside the ends of the range, below the point near 11535 where e^x
// overflows and at the corresponding negative end.
TEST(Exp, AgainstMpfr)
{
    sweep::check_regions(qexp, [](mpfr_ptr r, mpfr_srcptr x) { mpfr_exp(r, x, MPFR_RNDN); },
                         {
                             {"qexp near 0 (2^-300..2^-8)", magnitudes(-300, -8), 4},
                             {"qexp [-1, 1]", uniform(-1, 1), 4},
                             {"qexp [-700, 700]", uniform(-700, 700), 4},
                             {"qexp [-11500, 11500]", uniform(-11500, 11500), 4},
                             {"qexp near overflow [11530, 11534.5]", uniform(11530, 11534.5), 4},
                             {"qexp near underflow [-11533, -11529]", uniform(-11533, -11529), 4},
                         });
}

TEST(Hyperbolic, AgainstMpfr)
{
    // All three sweeps start every region from the same seed, so the functions see identical
    // arguments wherever their regions coincide.
    sweep::check_regions(qtanh, [](mpfr_ptr r, mpfr_srcptr x) { mpfr_tanh(r, x, MPFR_RNDN); },
                         {
                             {"qtanh near 0 (2^-300..2^-8)", magnitudes(-300, -8), 4},
                             {"qtanh [-1, 1]", uniform(-1, 1), 4},
                             {"qtanh [-200, 200]", uniform(-200, 200), 4},
                         });
    // qsinh gets the loosest bounds, 8 units near 0 and 16 on [-1, 1]. Its wide region stops at
    // ±11000, short of where e^|x| leaves the range near 11535.
    sweep::check_regions(qsinh, [](mpfr_ptr r, mpfr_srcptr x) { mpfr_sinh(r, x, MPFR_RNDN); },
                         {
                             {"qsinh near 0 (2^-300..2^-8)", magnitudes(-300, -8), 8},
                             {"qsinh [-1, 1]", uniform(-1, 1), 16},
                             {"qsinh [-11000, 11000]", uniform(-11000, 11000), 4},
                         });
    // Near 0, cosh lies just above 1, so this region checks that tiny arguments still leave every
    // printed digit of the result right.
    sweep::check_regions(qcosh, [](mpfr_ptr r, mpfr_srcptr x) { mpfr_cosh(r, x, MPFR_RNDN); },
                         {
                             {"qcosh near 0 (2^-300..2^-8)", magnitudes(-300, -8), 4},
                             {"qcosh [-11000, 11000]", uniform(-11000, 11000), 4},
                         });
}

}  // namespace
