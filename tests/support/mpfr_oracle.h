// Conversions between qnumber/qcomplex and MPFR/MPC, for tests that check our
// results against MPFR or MPC computed at a higher precision.
#pragma once

#include <gmp.h>
#include <mpc.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "core/qnumber.h"

namespace oracle {

// Owning wrapper so tests need no manual clears.
struct Real {
    mpfr_t v;
    explicit Real(mpfr_prec_t prec = 400) { mpfr_init2(v, prec); }
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;
    ~Real() { mpfr_clear(v); }
    operator mpfr_ptr() { return v; }
    operator mpfr_srcptr() const { return v; }
};

struct Complex {
    mpc_t v;
    explicit Complex(mpfr_prec_t prec = 400) { mpc_init2(v, prec); }
    Complex(const Complex&) = delete;
    Complex& operator=(const Complex&) = delete;
    ~Complex() { mpc_clear(v); }
    operator mpc_ptr() { return v; }
    operator mpc_srcptr() const { return v; }
};

// MPFR's default exponent range is wide enough for every qnumber, but we make
// sure of it once.
inline void widen_exponent_range()
{
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
}

// The exact value of q (r needs at least 336 bits to hold it exactly).
inline void to_mpfr(const qword* q, mpfr_ptr r)
{
    widen_exponent_range();
    if (q[1] == 0) {
        mpfr_set_zero(r, q[0] ? -1 : 1);
        return;
    }
    mpz_t m;
    mpz_init(m);
    mpz_import(m, 21, 1, sizeof(qword), 0, 0, q + 3);  // words 3..23, most significant first
    mpfr_set_z(r, m, MPFR_RNDN);
    mpz_clear(m);
    // M = m / 2^336, value = M * 2^(e - 0x40FF)
    mpfr_mul_2si(r, r, static_cast<long>(q[1]) - 0x40FF - 336, MPFR_RNDN);
    if (q[0])
        mpfr_neg(r, r, MPFR_RNDN);
}

// r rounded to nearest (ties to even) at 336 bits. The value must lie inside
// the qnumber range or be zero.
inline void from_mpfr(mpfr_srcptr r, qword* q)
{
    widen_exponent_range();
    for (int k = 0; k < NQ; ++k)
        q[k] = 0;
    if (mpfr_zero_p(r)) {
        q[0] = mpfr_signbit(r) ? 0xFFFF : 0;
        return;
    }
    mpfr_t t;
    mpfr_init2(t, 336);
    mpfr_set(t, r, MPFR_RNDN);
    const long e = mpfr_get_exp(t);  // t = M * 2^e with 1/2 <= |M| < 1
    mpz_t m;
    mpz_init(m);
    mpfr_abs(t, t, MPFR_RNDN);
    mpfr_mul_2si(t, t, 336 - e, MPFR_RNDN);
    mpfr_get_z(m, t, MPFR_RNDN);
    size_t count = 0;
    qword words[22] = {};
    mpz_export(words, &count, 1, sizeof(qword), 0, 0, m);
    // right-align into 21 words
    for (size_t k = 0; k < count; ++k)
        q[3 + 21 - count + k] = words[k];
    q[0] = mpfr_signbit(r) ? 0xFFFF : 0;
    q[1] = static_cast<qword>(e + 0x40FF);
    mpz_clear(m);
    mpfr_clear(t);
}

inline void to_mpc(const qword* z, mpc_ptr r)
{
    to_mpfr(z, mpc_realref(r));
    to_mpfr(z + NQ, mpc_imagref(r));
}

inline void from_mpc(mpc_srcptr r, qword* z)
{
    from_mpfr(mpc_realref(r), z);
    from_mpfr(mpc_imagref(r), z + NQ);
}

// |got - exact| in units of the last place (2^-336 relative to the binade of
// the exact value). A zero exact value gives 0 for a zero result, else +inf.
inline double ulp_error(const qword* got, mpfr_srcptr exact)
{
    Real g(mpfr_get_prec(exact) + 400), d(mpfr_get_prec(exact) + 400);
    to_mpfr(got, g);
    mpfr_sub(d, g, exact, MPFR_RNDN);
    if (mpfr_zero_p(d))
        return 0.0;
    if (mpfr_zero_p(exact))
        return INFINITY;
    mpfr_abs(d, d, MPFR_RNDN);
    mpfr_mul_2si(d, d, 336 - mpfr_get_exp(exact), MPFR_RNDN);
    return mpfr_get_d(d, MPFR_RNDU);
}

inline std::string to_string(mpfr_srcptr r, int digits = 40)
{
    char buf[256];
    mpfr_snprintf(buf, sizeof buf, "%.*Re", digits, r);
    return buf;
}

inline std::string to_string(const qword* q, int digits = 40)
{
    Real r(336);
    to_mpfr(q, r);
    return to_string(r, digits);
}

// A random normalised qnumber with an exponent word drawn from [exp_lo, exp_hi]
// and random mantissa bits; with probability 1/4 the mantissa is given long
// runs of ones or zeros, the patterns that expose carry and borrow faults.
inline void random_qnumber(std::mt19937_64& rng, qword* q, int exp_lo = 1, int exp_hi = QEXP_MAX)
{
    std::uniform_int_distribution<int> exps(exp_lo, exp_hi);
    q[0] = (rng() & 1) ? 0xFFFF : 0;
    q[1] = static_cast<qword>(exps(rng));
    q[2] = 0;
    const int pattern = static_cast<int>(rng() % 8);
    for (int k = 3; k < NQ; ++k) {
        qword w = static_cast<qword>(rng());
        if (pattern == 0)
            w = (rng() % 4) ? 0xFFFF : w;
        else if (pattern == 1)
            w = (rng() % 4) ? 0x0000 : w;
        q[k] = w;
    }
    q[3] |= 0x8000;
}

}  // namespace oracle
