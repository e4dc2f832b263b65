// Reading the complex fixture tables of the special functions and measuring
// a complex result against their values.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "fixture.h"
#include "mpfr_oracle.h"

namespace special {

// The exact value of a decimal fixture field (a binary fraction) as a qnumber.
inline void read_exact(const std::string& field, qword* q)
{
    oracle::Real r(400);
    mpfr_set_str(r, field.c_str(), 10, MPFR_RNDN);
    oracle::from_mpfr(r, q);
}

// Fields k and k+1 of a row: an argument as a qcomplex, or a value at 450 bits.
inline void read_argument(const fixture::row& row, std::size_t k, qword* z)
{
    read_exact(row.at(k), z);
    read_exact(row.at(k + 1), z + NQ);
}

inline void read_value(const fixture::row& row, std::size_t k, mpc_ptr v)
{
    mpfr_set_str(mpc_realref(v), row.at(k).c_str(), 10, MPFR_RNDN);
    mpfr_set_str(mpc_imagref(v), row.at(k + 1).c_str(), 10, MPFR_RNDN);
}

// The error of got in units of 2^-336 of the larger part of exact.
inline double norm_ulps(const qword* got, mpc_srcptr exact)
{
    oracle::Real g(900), d(900), m(450);
    mpfr_abs(m, mpc_realref(exact), MPFR_RNDN);
    if (mpfr_cmpabs(mpc_imagref(exact), m) > 0)
        mpfr_abs(m, mpc_imagref(exact), MPFR_RNDN);
    double worst = 0;
    for (int part = 0; part < 2; ++part) {
        oracle::to_mpfr(got + part * NQ, g);
        mpfr_sub(d, g, part == 0 ? mpc_realref(exact) : mpc_imagref(exact), MPFR_RNDN);
        if (mpfr_zero_p(d))
            continue;
        if (mpfr_zero_p(m))
            return INFINITY;
        mpfr_abs(d, d, MPFR_RNDN);
        mpfr_div(d, d, m, MPFR_RNDN);
        mpfr_mul_2si(d, d, 336, MPFR_RNDN);
        worst = std::fmax(worst, mpfr_get_d(d, MPFR_RNDU));
    }
    return worst;
}

// The error of each part in units of 2^-336 of that part; a part that is
// exactly zero, or below the qnumber range, must come out zero.
inline double part_ulps(const qword* got, mpc_srcptr exact)
{
    double worst = 0;
    for (int part = 0; part < 2; ++part) {
        mpfr_srcptr e = part == 0 ? mpc_realref(exact) : mpc_imagref(exact);
        const qword* q = got + part * NQ;
        if (mpfr_zero_p(e) || mpfr_get_exp(e) < 1 - QEXP_BIAS) {
            if (q[1] != 0)
                return INFINITY;
            continue;
        }
        worst = std::fmax(worst, oracle::ulp_error(q, e));
    }
    return worst;
}

struct Worst {
    double norm = 0;
    double parts = 0;
    std::string at;
};

// The worst errors per region of a table, printed for the record.
using Regions = std::map<std::string, Worst>;

inline void print(const char* table, const Regions& regions)
{
    for (const auto& [name, w] : regions)
        std::printf("[ worst    ] %-10s %-22s %10.3g ulp of |value|, %10.3g ulp per part\n", table, name.c_str(),
                    w.norm, w.parts);
}

inline void record(Regions& regions, const std::string& region, const qword* got, mpc_srcptr exact,
                   const std::string& where)
{
    Worst& w = regions[region];
    const double n = norm_ulps(got, exact), p = part_ulps(got, exact);
    if (n > w.norm) {
        w.norm = n;
        w.at = where;
    }
    w.parts = std::fmax(w.parts, p);
}

}  // namespace special
