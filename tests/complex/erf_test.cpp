// erf and the Faddeeva function w(z) = e^(-z^2) erfc(-iz): real erf and erfc
// against MPFR at 400 bits, complex values against mpmath tables at 130
// digits (tests/data/erf.txt and faddeeva.txt, made by
// tools/gen_erf_fixtures.py), the symmetries bit for bit, and the values at
// the ends of the range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "complex/qcomplex.h"
#include "func/qfunc.h"
#include "../func/func_sweep.h"
#include "fixture_measure.h"

namespace {

using Function = void (*)(const qword*, qword*);

bool is_negative_imaginary(const qword* z) { return z[NQ] != 0; }

// Worst error per region of a table, with no error report printed on the way.
special::Regions run_table(const char* file, Function f)
{
    special::Regions regions;
    testing::internal::CaptureStdout();
    for (const fixture::row& row : fixture::read(file)) {
        qcomplex z, w;
        special::read_argument(row, 1, z);
        f(z, w);
        oracle::Complex exact(450);
        special::read_value(row, 3, exact);
        special::record(regions, row[0], w, exact, row[1] + " " + row[2]);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << file;
    special::print(file, regions);
    return regions;
}

struct Bound {
    const char* region;
    double norm;   // units of 2^-336 of the larger part
    double parts;  // units of 2^-336 of each part; 0: not checked
};

void check(const special::Regions& regions, std::initializer_list<Bound> bounds)
{
    EXPECT_EQ(regions.size(), bounds.size());
    for (const Bound& b : bounds) {
        const auto it = regions.find(b.region);
        ASSERT_NE(it, regions.end()) << b.region;
        EXPECT_LE(it->second.norm, b.norm) << b.region << " at " << it->second.at;
        if (b.parts > 0) {
            EXPECT_LE(it->second.parts, b.parts) << b.region;
        }
    }
}

TEST(Erf, AgainstMpmathByRegion)
{
    // Far out, the bound follows the condition number 2|z|^2 of e^(-z^2).
    check(run_table("erf.txt", qcerf), {
                                           {"real_small", 64, 64},
                                           {"real_mid", 32, 32},
                                           {"real_large", 4, 4},
                                           {"imaginary", 64, 64},
                                           {"small", 256, 0},
                                           {"box6", 4096, 0},
                                           {"diagonal", 4096, 0},
                                           {"near_imaginary_axis", 4096, 0},
                                           {"near_real_axis", 0x1p12, 0},
                                           {"large", 0x1p16, 0},
                                           {"huge", 16, 16},
                                           {"huge_left", 16, 16},
                                       });
}

TEST(Faddeeva, AgainstMpmathByRegion)
{
    check(run_table("faddeeva.txt", qcerfw), {
                                                 {"real", 64, 64},
                                                 {"imaginary_upper", 1024, 1024},
                                                 {"imaginary_lower", 64, 64},
                                                 {"small", 0x1p12, 0},
                                                 {"upper_box6", 4096, 0},
                                                 {"lower_box6", 4096, 0},
                                                 {"near_real_axis", 0x1p12, 0},
                                                 {"ring", 4096, 0},
                                                 {"large_upper", 0x1p16, 0},
                                                 {"huge_upper", 32, 32},
                                             });
}

// Real erf through the complex function, beside MPFR's erf at 400 bits;
// every one of the 70 printed digits must be right.
TEST(Erf, RealAxisAgainstMpfr)
{
    const auto real_erf = [](const qword* x, qword* y) {
        qcomplex z, w;
        qmov(x, z);
        qclear(z + NQ);
        qcerf(z, w);
        EXPECT_EQ(w[NQ + 1], 0) << "imaginary part of a real erf";
        qmov(w, y);
    };
    sweep::check_regions(real_erf, [](mpfr_ptr r, mpfr_srcptr x) { mpfr_erf(r, x, MPFR_RNDN); },
                         {
                             {"erf near 0 (2^-300..2^-4)", sweep::magnitudes(-300, -4), 8},
                             {"erf [-2, 2]", sweep::uniform(-2, 2), 64},
                             {"erf [-16, 16]", sweep::uniform(-16, 16), 64},
                             {"erf [-40, 40]", sweep::uniform(-40, 40), 64},
                         },
                         300);
}

// On the imaginary axis w(iy) = e^(y^2) erfc(y), real: against MPFR's erfc
// and exp at 400 bits, relative to the value (below y = 5 from the extended
// series, where 1 - erf y would cancel up to 36 bits).
TEST(Faddeeva, ImaginaryAxisAgainstMpfrErfc)
{
    const auto scaled_erfc = [](const qword* y, qword* v) {
        qcomplex z, w;
        qclear(z);
        qmov(y, z + NQ);
        qcerfw(z, w);
        EXPECT_EQ(w[NQ + 1], 0) << "imaginary part of w(iy)";
        qmov(w, v);
    };
    const auto exact = [](mpfr_ptr r, mpfr_srcptr y) {
        oracle::Real e(500), s(500);
        mpfr_erfc(e, y, MPFR_RNDN);
        mpfr_sqr(s, y, MPFR_RNDN);
        mpfr_exp(s, s, MPFR_RNDN);
        mpfr_mul(r, e, s, MPFR_RNDN);
    };
    sweep::check_regions(scaled_erfc, exact,
                         {
                             {"e^(y^2) erfc y, [0, 4]", sweep::uniform(0, 4), 4096},
                             {"e^(y^2) erfc y, [4, 30]", sweep::uniform(4, 30), 64},
                             {"e^(y^2) erfc y, [30, 3000]", sweep::uniform(30, 3000), 16},
                             {"e^(y^2) erfc y, [-4, 0]", sweep::uniform(-4, 0), 64},
                         },
                         200);
}

// erf(-z) = -erf z and erf(conj z) = conj erf z hold bit for bit, and so does
// w(-conj z) = conj w(z).
TEST(Erf, SymmetriesExact)
{
    std::mt19937_64 rng(11);
    for (int i = 0; i < 60; ++i) {
        qcomplex z, m, c, wz, wm, wc;
        sweep::uniform(-20, 20)(rng, z);
        sweep::uniform(-20, 20)(rng, z + NQ);
        qcmov(z, m);
        qneg(m);
        qneg(m + NQ);
        qcmov(z, c);
        qneg(c + NQ);
        qcerf(z, wz);
        qcerf(m, wm);
        qcerf(c, wc);
        qneg(wm);
        qneg(wm + NQ);
        qneg(wc + NQ);
        EXPECT_EQ(0, std::memcmp(wz, wm, sizeof wz)) << i;
        EXPECT_EQ(0, std::memcmp(wz, wc, sizeof wz)) << i;
        if (is_negative_imaginary(z))
            qneg(z + NQ);
        qcmov(z, m);
        qneg(m);
        qcerfw(z, wz);
        qcerfw(m, wm);
        qneg(wm + NQ);
        EXPECT_EQ(0, std::memcmp(wz, wm, sizeof wz)) << i;
    }
}

// Values at the ends: exact 0 and 1 with their signs, no report anywhere,
// and an answer at once for the largest arguments.
TEST(Erf, EndsOfTheRange)
{
    struct Case {
        const char* x;
        const char* y;
        bool faddeeva;
        const char* re;  // the printed 70 digits expected
        const char* im;
    };
    const Case cases[] = {
        {"0", "0", false, " 0.0000000000000000000000000000000000000000000000000000000000000000000000E0",
         " 0.0000000000000000000000000000000000000000000000000000000000000000000000E0"},
        {"30", "0", false, " 1.0000000000000000000000000000000000000000000000000000000000000000000000E0",
         " 0.0000000000000000000000000000000000000000000000000000000000000000000000E0"},
        {"1e6", "0", false, " 1.0000000000000000000000000000000000000000000000000000000000000000000000E0",
         " 0.0000000000000000000000000000000000000000000000000000000000000000000000E0"},
        {"-1e4000", "0", false, "-1.0000000000000000000000000000000000000000000000000000000000000000000000E0",
         " 0.0000000000000000000000000000000000000000000000000000000000000000000000E0"},
        {"0", "0", true, " 1.0000000000000000000000000000000000000000000000000000000000000000000000E0",
         " 0.0000000000000000000000000000000000000000000000000000000000000000000000E0"},
        // w(x) = e^(-x^2) + i (2/sqrt pi) F(x): F(1e6) = 1/(2e6) (1 + 1/(2e12) + ...)
        {"1e6", "0", true, " 0.0000000000000000000000000000000000000000000000000000000000000000000000E0",
         " 5.6418958354803838173985375284643428744490169583725508490788738771022111E-7"},
        // w(x) ~ i / (sqrt pi x) far out on the real axis and just below it,
        // where e^(-x^2) lies below the range
        {"1e3000", "0", true, " 0.0000000000000000000000000000000000000000000000000000000000000000000000E0",
         " 5.6418958354775628694807945156077258584405062932899885684408572171064247E-3001"},
        {"-1e3000", "-0.5", true, " 0.0000000000000000000000000000000000000000000000000000000000000000000000E0",
         "-5.6418958354775628694807945156077258584405062932899885684408572171064247E-3001"},
        // w(i y) = e^(y^2) erfc(y) ~ 1/(sqrt pi y) for y = 1e3000
        {"0", "1e3000", true, " 5.6418958354775628694807945156077258584405062932899885684408572171064247E-3001",
         " 0.0000000000000000000000000000000000000000000000000000000000000000000000E0"},
    };
    for (const Case& c : cases) {
        qcomplex z, w;
        asctoq(c.x, z);
        asctoq(c.y, z + NQ);
        testing::internal::CaptureStdout();
        (c.faddeeva ? qcerfw : qcerf)(z, w);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.x << " " << c.y;
        char buf[120];
        qtoasc(w, buf, 70);
        EXPECT_STREQ(buf, c.re) << c.x << " " << c.y;
        qtoasc(w + NQ, buf, 70);
        EXPECT_STREQ(buf, c.im) << c.x << " " << c.y;
    }
}

}  // namespace
