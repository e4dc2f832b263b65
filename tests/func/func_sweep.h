// Random sweeps of a real function against MPFR at 400 bits, and the
// reading of worst errors in units of the 336th bit.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "mpfr_oracle.h"

namespace sweep {

using Ours = std::function<void(const qword*, qword*)>;
using Exact = std::function<void(mpfr_ptr, mpfr_srcptr)>;
using Draw = std::function<void(std::mt19937_64&, qword*)>;

// A qnumber that is exactly the double v.
inline void from_double(double v, qword* q)
{
    oracle::Real r(64);
    mpfr_set_d(r, v, MPFR_RNDN);
    oracle::from_mpfr(r, q);
}

// A draw of magnitudes 2^lo .. 2^hi (random exponent, random mantissa), sign
// random unless positive is set.
inline Draw magnitudes(int lo, int hi, bool positive = false)
{
    return [=](std::mt19937_64& rng, qword* q) {
        oracle::random_qnumber(rng, q, QEXP_BIAS + lo + 1, QEXP_BIAS + hi);
        if (positive)
            q[0] = 0;
    };
}

// A draw uniform in [lo, hi] with a full random mantissa.
inline Draw uniform(double lo, double hi)
{
    return [=](std::mt19937_64& rng, qword* q) {
        qnumber u;
        oracle::random_qnumber(rng, u, QEXP_BIAS, QEXP_BIAS);  // [1/2, 1)
        u[0] = 0;
        oracle::Real r(400), t(400);
        oracle::to_mpfr(u, r);
        mpfr_mul_2si(r, r, 1, MPFR_RNDN);
        mpfr_sub_ui(r, r, 1, MPFR_RNDN);  // [0, 1)
        mpfr_mul_d(r, r, hi - lo, MPFR_RNDN);
        mpfr_add_d(r, r, lo, MPFR_RNDN);
        oracle::from_mpfr(r, q);
    };
}

// How an error is counted: in units of the 336th bit of the exact result, or
// (for sin and cos, whose reduction by a 336-bit pi leaves an absolute error
// of about |x| 2^-336) as an absolute error in units of max(1, |x|) 2^-336.
enum class Measure { relative, absolute_per_argument };

inline double error_of(const qword* got, mpfr_srcptr exact, mpfr_srcptr x, Measure measure)
{
    if (measure == Measure::relative)
        return oracle::ulp_error(got, exact);
    oracle::Real g(800), d(800), scale(400);
    oracle::to_mpfr(got, g);
    mpfr_sub(d, g, exact, MPFR_RNDN);
    mpfr_abs(d, d, MPFR_RNDN);
    mpfr_abs(scale, x, MPFR_RNDN);
    if (mpfr_cmp_ui(scale, 1) < 0)
        mpfr_set_ui(scale, 1, MPFR_RNDN);
    mpfr_div(d, d, scale, MPFR_RNDN);
    mpfr_mul_2si(d, d, 336, MPFR_RNDN);
    return mpfr_get_d(d, MPFR_RNDU);
}

// Whether got and exact print the same 70 significant digits, rounded to nearest.
inline bool same_70_digits(const qword* got, mpfr_srcptr exact)
{
    oracle::Real g(336);
    oracle::to_mpfr(got, g);
    return oracle::to_string(g, 69) == oracle::to_string(exact, 69);
}

struct Worst {
    double ulps = 0;
    std::string at;           // the argument, result and exact value where it occurred
    int digit_mismatches = 0;  // results whose 70 printed digits differ from the exact value's
};

// Worst error, in units of the 336th bit of the exact result, of ours against
// exact over count random arguments; printed for the record.
inline Worst worst_ulps(const std::string& label, int count, const Draw& draw, const Ours& ours,
                        const Exact& exact, Measure measure = Measure::relative, std::uint64_t seed = 12345)
{
    std::mt19937_64 rng(seed);
    Worst worst;
    for (int i = 0; i < count; ++i) {
        qnumber x, y;
        draw(rng, x);
        ours(x, y);
        oracle::Real in(400), out(400);
        oracle::to_mpfr(x, in);
        exact(out, in);
        const double e = error_of(y, out, in, measure);
        if (!same_70_digits(y, out))
            ++worst.digit_mismatches;
        if (e > worst.ulps) {
            worst.ulps = e;
            worst.at = "x = " + oracle::to_string(x, 50) + " gives " + oracle::to_string(y, 50) +
                       ", exact " + oracle::to_string(out, 50);
        }
    }
    std::printf("[ worst    ] %-56s %10.4g %s over %d, 70 digits wrong in %d\n", label.c_str(), worst.ulps,
                measure == Measure::relative ? "ulp" : "abs", count, worst.digit_mismatches);
    return worst;
}

}  // namespace sweep

namespace sweep {

// One region of a sweep: where the arguments come from and the error allowed there.
struct Region {
    std::string label;
    Draw draw;
    double bound_ulps;
    Measure measure = Measure::relative;
};

inline void check_regions(const Ours& ours, const Exact& exact, std::initializer_list<Region> regions,
                          int count = 2000)
{
    for (const Region& region : regions) {
        const Worst w = worst_ulps(region.label, count, region.draw, ours, exact, region.measure);
        EXPECT_LE(w.ulps, region.bound_ulps) << region.label << ": " << w.at;
        // Where the error is relative to the result, every printed digit must be right.
        if (region.measure == Measure::relative) {
            EXPECT_EQ(w.digit_mismatches, 0) << region.label;
        }
    }
}

}  // namespace sweep
