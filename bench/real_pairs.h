// Real functions beside their MPFR counterparts at 336 bits, on the same
// arguments in the same run: register_pair adds "<name>/ours" and
// "<name>/mpfr", which the ratio table pairs.
#pragma once

#include <benchmark/benchmark.h>

#include <mpfr.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/qnumber.h"

namespace real_pairs {

constexpr int ARGUMENTS = 64;

// ARGUMENTS values spread over [lo, hi], as qnumbers and as 336-bit MPFR numbers.
struct Arguments {
    std::vector<std::vector<qword>> q;
    std::vector<mpfr_t> m;

    Arguments(double lo, double hi) : q(ARGUMENTS, std::vector<qword>(NQ)), m(ARGUMENTS)
    {
        std::mt19937_64 rng(2024);
        std::uniform_real_distribution<double> pick(lo, hi);
        mpfr_t fill;  // 1 + 2^-60 sqrt 2: gives every argument a full 336-bit mantissa
        mpfr_init2(fill, 336);
        mpfr_sqrt_ui(fill, 2, MPFR_RNDN);
        mpfr_div_2ui(fill, fill, 60, MPFR_RNDN);
        mpfr_add_ui(fill, fill, 1, MPFR_RNDN);
        for (int i = 0; i < ARGUMENTS; ++i) {
            mpfr_init2(m[i], 336);
            mpfr_set_d(m[i], pick(rng), MPFR_RNDN);
            mpfr_mul(m[i], m[i], fill, MPFR_RNDN);
            to_qnumber(m[i], q[i].data());
        }
        mpfr_clear(fill);
    }
    ~Arguments()
    {
        for (mpfr_t& v : m)
            mpfr_clear(v);
    }
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;

    // The exact value of a 336-bit MPFR number as a qnumber.
    static void to_qnumber(mpfr_srcptr r, qword* out)
    {
        mpz_t z;
        mpz_init(z);
        const mpfr_exp_t e = mpfr_get_z_2exp(z, r);  // r = z 2^e
        const bool negative = mpz_sgn(z) < 0;
        mpz_abs(z, z);
        const long shift = 336 - static_cast<long>(mpz_sizeinbase(z, 2));
        mpz_mul_2exp(z, z, shift);  // now 2^335 <= z < 2^336
        for (int k = 0; k < NQ; ++k)
            out[k] = 0;
        std::size_t count = 0;
        mpz_export(out + 3, &count, 1, sizeof(qword), 0, 0, z);
        out[0] = negative ? QSIGN_NEG : 0;
        out[1] = static_cast<qword>(e - shift + 336 + QEXP_BIAS);
        mpz_clear(z);
    }
};

using Ours = void (*)(const qword*, qword*);
using Theirs = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

inline void register_pair(const char* name, Ours ours, Theirs theirs, double lo, double hi)
{
    auto* args = new Arguments(lo, hi);  // lives as long as the benchmarks
    benchmark::RegisterBenchmark((std::string(name) + "/ours").c_str(), [args, ours](benchmark::State& state) {
        qnumber y;
        int i = 0;
        for (auto _ : state) {
            ours(args->q[i].data(), y);
            benchmark::DoNotOptimize(y);
            i = (i + 1) % ARGUMENTS;
        }
    });
    benchmark::RegisterBenchmark((std::string(name) + "/mpfr").c_str(), [args, theirs](benchmark::State& state) {
        mpfr_t y;
        mpfr_init2(y, 336);
        int i = 0;
        for (auto _ : state) {
            theirs(y, args->m[i], MPFR_RNDN);
            benchmark::DoNotOptimize(y);
            i = (i + 1) % ARGUMENTS;
        }
        mpfr_clear(y);
    });
}

}  // namespace real_pairs
