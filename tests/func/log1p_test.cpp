// qlog1p against MPFR at 400 bits: relative accuracy is kept for arguments
// down to the bottom of the range, where ln(1 + v) is v.
#include <gtest/gtest.h>

#include "func/qfunc.h"
#include "func_sweep.h"

namespace {

using sweep::magnitudes;
using sweep::uniform;

TEST(Log1p, AgainstMpfr)
{
    sweep::check_regions(qlog1p, [](mpfr_ptr r, mpfr_srcptr x) { mpfr_log1p(r, x, MPFR_RNDN); },
                         {
                             {"qlog1p tiny (2^-16638..2^-340)", magnitudes(-16638, -340), 1},
                             {"qlog1p near 0 (2^-340..2^-4)", magnitudes(-340, -4), 6},
                             {"qlog1p (-1/2, 1)", uniform(-0.5, 1), 6},
                             {"qlog1p [1, 2^16000]", magnitudes(0, 16000, true), 4},
                         });
}

}  // namespace
