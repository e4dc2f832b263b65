// qpowi and qpow against MPFR at 400 bits.
#include <gtest/gtest.h>

#include <cstdio>

#include "func/qfunc.h"
#include "func_sweep.h"

namespace {

struct PowerCase {
    double lo, hi;  // the base is drawn uniformly from [lo, hi]
    double n;
    double bound_ulps;
};

// Worst error of x^n for random x; the bound is checked per exponent.
void check_powers(const char* label, void (*power)(const qword*, const qword*, qword*),
                  std::initializer_list<PowerCase> cases)
{
    for (const PowerCase& c : cases) {
        qnumber nq;
        sweep::from_double(c.n, nq);
        char name[64];
        std::snprintf(name, sizeof name, "%s n = %.9g", label, c.n);
        const sweep::Worst w = sweep::worst_ulps(
            name, 300, sweep::uniform(c.lo, c.hi), [&](const qword* x, qword* y) { power(x, nq, y); },
            [&](mpfr_ptr r, mpfr_srcptr x) {
                oracle::Real p(64);
                mpfr_set_d(p, c.n, MPFR_RNDN);
                mpfr_pow(r, x, p, MPFR_RNDN);
            });
        EXPECT_LE(w.ulps, c.bound_ulps) << name << ": " << w.at;
    }
}

TEST(Powi, BinaryPoweringAgainstMpfr)
{
    // A rounding in an early square is raised to the remaining power, so the
    // error grows like |n| units of the last place.
    check_powers("qpowi", qpowi,
                 {
                     {-3, 3, 2, 4},
                     {-3, 3, 3, 8},
                     {-3, 3, -7, 16},
                     {-3, 3, 17, 32},
                     {0.999, 1.001, 1000, 1000},
                     {0.999, 1.001, -999, 1000},
                     {0.999, 1.001, 65537, 65537},
                     {0.999, 1.001, 415031, 415031},
                 });
}

TEST(Pow, RealExponentAgainstMpfr)
{
    // e^(p ln x) turns the absolute error of p ln x into a relative error, so
    // the bound grows with |p ln x|.
    check_powers("qpow", qpow,
                 {
                     {1e-6, 4, 0.5, 256},
                     {1e-6, 4, 2.5, 256},
                     {1e-6, 4, -1.75, 256},
                     {1e-6, 4, 1.0 / 3, 256},
                     {1e-6, 4, 7.125, 256},
                     {0.999, 1.001, 415032, 8192},
                     {0.999, 1.001, -500000.5, 8192},
                 });
}

}  // namespace
