// The bilinear images of the prototype's roots: a real root has one image, a
// stored complex root (the upper member of a conjugate pair) two, so that
// the digital filter keeps the prototype's order.

#include <gtest/gtest.h>

#include "steps.h"

namespace {

struct BilinearCase {
    double re, im;  // the stored prototype pole
    double wc;
    int images;
};

class BilinearImages : public testing::TestWithParam<BilinearCase> {};

TEST_P(BilinearImages, OnePerRealRootTwoPerComplexPair)
{
    const BilinearCase& c = GetParam();
    design d;
    d.kind = BUTTERWORTH;
    d.shape = LOW_PASS;
    d.wc = c.wc;
    d.np = 1;
    d.nz = 0;
    d.splane[0] = c.re;
    d.splane[1] = c.im;
    zplane_map(d);
    ASSERT_EQ(d.zord, c.images);
    if (c.images == 2) {
        EXPECT_EQ(d.zroots[1].r, d.zroots[0].r);
        EXPECT_EQ(d.zroots[1].i, -d.zroots[0].i);
    }
}

// In the last case wc * im underflows, so the image of the complex pole is
// real to the last bit; its conjugate must still be there.
INSTANTIATE_TEST_SUITE_P(Roots, BilinearImages,
                         testing::Values(BilinearCase{-1.0, 0.0, 0.7, 1}, BilinearCase{-0.5, 0.5, 0.7, 2},
                                         BilinearCase{-1.0, 1e-30, 1e-300, 2}));

}  // namespace
