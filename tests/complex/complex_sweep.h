// Random sweeps of the complex functions against MPC at 400 bits, region by
// region, with the worst error of each region printed for the record.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "complex/qcomplex.h"
#include "mpfr_oracle.h"

namespace csweep {

using Generator = std::function<void(std::mt19937_64&, qword*)>;
using Ours = void (*)(const qword*, qword*);
using Exact = std::function<void(mpc_ptr, mpc_srcptr)>;

inline qword* re(qword* z) { return z; }
inline qword* im(qword* z) { return z + NQ; }
inline const qword* re(const qword* z) { return z; }
inline const qword* im(const qword* z) { return z + NQ; }

// A qnumber holding the double d exactly.
inline void from_double(double d, qword* q)
{
    oracle::Real r(64);
    mpfr_set_d(r, d, MPFR_RNDN);
    oracle::from_mpfr(r, q);
}

inline void from_string(const char* s, qword* q)
{
    oracle::Real r(400);
    mpfr_set_str(r, s, 10, MPFR_RNDN);
    oracle::from_mpfr(r, q);
}

inline void set(qword* z, double x, double y)
{
    from_double(x, re(z));
    from_double(y, im(z));
}

// Both parts with independent random exponent words in [lo, hi] and random
// signs, so every quadrant is visited.
// Arguments below 2^-2000 make MPC's correctly rounded results like
// 1 - 2^-4000 very slow; the functions' small-argument paths are all reached
// long before, so the sweeps of the functions start there.
constexpr int TINY = QEXP_ONE - 2000;

inline Generator box(int lo, int hi)
{
    return [lo, hi](std::mt19937_64& rng, qword* z) {
        oracle::random_qnumber(rng, re(z), lo, hi);
        oracle::random_qnumber(rng, im(z), lo, hi);
    };
}

// Real part with exponent words in [xlo, xhi], imaginary part in [ylo, yhi].
inline Generator box(int xlo, int xhi, int ylo, int yhi)
{
    return [=](std::mt19937_64& rng, qword* z) {
        oracle::random_qnumber(rng, re(z), xlo, xhi);
        oracle::random_qnumber(rng, im(z), ylo, yhi);
    };
}

// x0 + i y0 plus an offset of random sign in each part, each at most
// 2^(e - 0x40FF) for an exponent word e in [lo, hi].
inline Generator around(double x0, double y0, int lo, int hi)
{
    return [=](std::mt19937_64& rng, qword* z) {
        qnumber c, d;
        for (int part = 0; part < 2; ++part) {
            from_double(part == 0 ? x0 : y0, c);
            oracle::random_qnumber(rng, d, lo, hi);
            qadd(d, c, part == 0 ? re(z) : im(z));
        }
    };
}

// Error of one part in units of its own last place. An exact value beyond the
// range must come out as the overflow value, one below it as zero.
inline double part_error(const qword* got, mpfr_srcptr exact)
{
    if (!mpfr_zero_p(exact) && mpfr_get_exp(exact) > 16641)
        return got[1] == QEXP_MAX ? 0 : INFINITY;
    if (!mpfr_zero_p(exact) && mpfr_get_exp(exact) < -16638)
        return got[1] == 0 ? 0 : INFINITY;
    return oracle::ulp_error(got, exact);
}

// Error of the whole value in units of the last place of its larger part:
// the measure for operations whose parts may cancel while the value does not.
inline double norm_error(const qword* got, mpc_srcptr exact)
{
    oracle::Real g(800), d(800), m(400);
    double worst = 0;
    mpfr_abs(m, mpc_realref(exact), MPFR_RNDN);
    if (mpfr_cmpabs(mpc_imagref(exact), m) > 0)
        mpfr_abs(m, mpc_imagref(exact), MPFR_RNDN);
    if (mpfr_zero_p(m))
        return (re(got)[1] == 0 && im(got)[1] == 0) ? 0 : INFINITY;
    for (int part = 0; part < 2; ++part) {
        oracle::to_mpfr(part == 0 ? re(got) : im(got), g);
        mpfr_sub(d, g, part == 0 ? mpc_realref(exact) : mpc_imagref(exact), MPFR_RNDN);
        if (mpfr_zero_p(d))
            continue;
        mpfr_abs(d, d, MPFR_RNDN);
        mpfr_mul_2si(d, d, 336 - mpfr_get_exp(m), MPFR_RNDN);
        worst = std::fmax(worst, mpfr_get_d(d, MPFR_RNDU));
    }
    return worst;
}

// parts: the error of each part in units of its own last place.
// conditioned: the same divided by the part's condition number when that
//   exceeds 1, so that a part which the function itself makes sensitive (cos x
//   next to a zero of the cosine) is held only to what its argument allows.
// norm: the error in units of the last place of the larger part.
enum class Measure { parts, conditioned, norm };

// Condition number of each part of f at z: the largest relative change of the
// part per relative change 2^-340 of one part of the argument, from MPC at
// 800 bits.
inline void condition(const std::function<void(mpc_ptr, mpc_srcptr)>& f, mpc_srcptr z, mpc_srcptr fz,
                      double cond[2])
{
    cond[0] = cond[1] = 0;
    for (int k = 0; k < 2; ++k) {
        oracle::Complex zp(800), fp(800);
        oracle::Real h(800), d(800);
        mpc_set(zp, z, MPC_RNDNN);
        mpfr_ptr part = k == 0 ? mpc_realref(zp.v) : mpc_imagref(zp.v);
        if (mpfr_zero_p(part))
            continue;
        mpfr_mul_2si(h, part, -340, MPFR_RNDN);
        mpfr_add(part, part, h, MPFR_RNDN);
        f(fp, zp);
        for (int j = 0; j < 2; ++j) {
            mpfr_srcptr base = j == 0 ? mpc_realref(fz) : mpc_imagref(fz);
            if (mpfr_zero_p(base) || !mpfr_number_p(base))
                continue;
            mpfr_sub(d, j == 0 ? mpc_realref(fp.v) : mpc_imagref(fp.v), base, MPFR_RNDN);
            mpfr_div(d, d, base, MPFR_RNDN);
            mpfr_mul_2si(d, d, 340, MPFR_RNDN);
            cond[j] = std::fmax(cond[j], std::fabs(mpfr_get_d(d, MPFR_RNDN)));
        }
    }
}

struct Region {
    std::string name;
    Generator gen;
    double bound;
    Measure measure = Measure::conditioned;
    int count = 200;  // fewer where MPC itself is slow (results far outside 2^-400..2^400)
};

inline std::string describe(const qword* z)
{
    std::string text = "(";
    text += oracle::to_string(re(z), 25);
    text += ", ";
    text += oracle::to_string(im(z), 25);
    text += ")";
    return text;
}

// Runs count random arguments of each region through ours and exact and
// expects the worst error of each to stay within the region's bound.
inline void check_regions(const char* function, Ours ours, const Exact& exact,
                          const std::vector<Region>& regions)
{
    std::mt19937_64 rng(20261212);
    for (const Region& region : regions) {
        double worst_re = 0, worst_im = 0;
        std::string at;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < region.count; ++i) {
            qcomplex z, w;
            region.gen(rng, z);
            // Reports are checked by the tests of the failures, not here.
            testing::internal::CaptureStdout();
            ours(z, w);
            testing::internal::GetCapturedStdout();
            oracle::Complex zz(800), e(800);
            oracle::to_mpc(z, zz);
            exact(e, zz);
            double er, ei;
            if (region.measure == Measure::norm) {
                er = ei = norm_error(w, e);
            } else {
                er = part_error(re(w), mpc_realref(e.v));
                ei = part_error(im(w), mpc_imagref(e.v));
            }
            if (region.measure == Measure::conditioned) {
                double cond[2];
                condition(exact, zz, e, cond);
                er /= std::fmax(1, cond[0]);
                ei /= std::fmax(1, cond[1]);
            }
            if (std::fmax(er, ei) > std::fmax(worst_re, worst_im))
                at = describe(z) + " gives " + describe(w);
            worst_re = std::fmax(worst_re, er);
            worst_im = std::fmax(worst_im, ei);
        }
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        std::printf("[ worst    ] %-8s %-46s re %9.3g  im %9.3g ulp%s  (%lld ms)\n", function, region.name.c_str(),
                    worst_re, worst_im, region.measure == Measure::norm ? " of |w|" : region.measure == Measure::conditioned ? " per unit of condition" : "",
                    static_cast<long long>(ms.count()));
        EXPECT_LE(std::fmax(worst_re, worst_im), region.bound) << function << " " << region.name << " at " << at;
    }
}

using Binary = void (*)(const qword*, const qword*, qword*);
using ExactBinary = int (*)(mpc_ptr, mpc_srcptr, mpc_srcptr, mpc_rnd_t);

struct BinaryCase {
    const char* name;
    Binary ours;
    ExactBinary exact;  // exact(r, first, second) computes what ours(first, second, .) should
    bool swap;          // ours applies its first operand to the second
};

// Operands with exponent words within 8000 of 1, so that every product and
// quotient lies inside the range; some operands real or imaginary, first or
// second, which takes the shortcut paths. The error is measured on |w|, as
// the parts of a product or quotient may cancel while the value does not.
template <std::size_t N>
void sweep_binary(const BinaryCase (&cases)[N])
{
    for (const BinaryCase& c : cases) {
        std::mt19937_64 rng(7);
        double worst = 0;
        std::string at;
        for (int i = 0; i < 3000; ++i) {
            const int spread = (i % 3 == 0) ? 8000 : 40;
            qcomplex a, b, w;
            box(QEXP_ONE - spread, QEXP_ONE + spread)(rng, a);
            box(QEXP_ONE - spread, QEXP_ONE + spread)(rng, b);
            if (i % 7 == 0)
                qclear(im(a));
            if (i % 11 == 0)
                qclear(re(b));
            if (i % 13 == 0)
                qclear(im(b));
            if (i % 17 == 0 && i % 7 != 0)  // a stays non-zero: it may be the divisor
                qclear(re(a));
            c.ours(a, b, w);
            oracle::Complex ma(400), mb(400), e(400);
            oracle::to_mpc(a, ma);
            oracle::to_mpc(b, mb);
            if (c.swap)
                c.exact(e, mb, ma, MPC_RNDNN);
            else
                c.exact(e, ma, mb, MPC_RNDNN);
            const double err = norm_error(w, e);
            if (err > worst) {
                worst = err;
                at = describe(a) + " and " + describe(b);
            }
        }
        std::printf("[ worst    ] %-8s %-46s %9.3g ulp of |w|\n", c.name, "operands 2^-8000..2^8000", worst);
        EXPECT_LE(worst, 4) << c.name << " " << at;
    }
}

// What f printed: the error reports of the operations it ran.
template <class F>
std::string printed(F f)
{
    testing::internal::CaptureStdout();
    f();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// Words 0..23 of a and b equal: the same number, sign word included.
inline bool same(const qword* a, const qword* b)
{
    for (int k = 0; k < NQ; ++k)
        if (a[k] != b[k])
            return false;
    return true;
}

}  // namespace csweep
