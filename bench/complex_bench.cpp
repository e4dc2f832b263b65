// Complex multiplication, division and elementary functions beside MPC at
// the same precision (336 bits), on arguments with full mantissas near 1.
#include <benchmark/benchmark.h>
#include <mpc.h>

#include <random>

#include "complex/qcomplex.h"

namespace {

constexpr mpfr_prec_t precision = 336;

// A qcomplex with random full mantissas, parts in [1/2, 2), and the same
// value in an MPC number.
struct Operand {
    qcomplex q;
    mpc_t m;

    // Each seed gives a fixed value, so a(1) and b(2) hold the same numbers in the qcomplex and
    // MPC benchmarks.
    explicit Operand(unsigned seed)
    {
        std::mt19937_64 rng(seed);
        mpc_init2(m, precision);
        for (int part = 0; part < 2; ++part) {
            // The real part fills the first NQ words of q and the imaginary part the next NQ.
            qword* x = q + part * NQ;
            x[0] = (rng() & 1) ? QSIGN_NEG : 0;
            // With the top mantissa bit set, the integer mantissa m is in [2^335, 2^336). The
            // scaling below gives m·2^-336, which is in [1/2, 1) at QEXP_BIAS and in [1, 2) at
            // QEXP_BIAS + 1.
            x[1] = static_cast<qword>(QEXP_BIAS + (rng() & 1));
            x[2] = 0;
            for (int k = 3; k < NQ; ++k)
                x[k] = static_cast<qword>(rng());
            x[3] |= 0x8000;
            mpfr_ptr r = part == 0 ? mpc_realref(m) : mpc_imagref(m);
            mpz_t z;
            mpz_init(z);
            // Reads the 21 words from x + 3 on, most significant first, in native byte order with
            // no nail bits, as one integer.
            mpz_import(z, 21, 1, sizeof(qword), 0, 0, x + 3);
            mpfr_set_z(r, z, MPFR_RNDN);
            // The 2^-336 here matches the 336-bit precision, so the MPFR value is exact.
            mpfr_mul_2si(r, r, static_cast<long>(x[1]) - QEXP_BIAS - 336, MPFR_RNDN);
            if (x[0])
                mpfr_neg(r, r, MPFR_RNDN);
            mpz_clear(z);
        }
    }
    // Copies are deleted because the destructor clears m, and a copy would clear the same MPC
    // number twice.
    Operand(const Operand&) = delete;
    Operand& operator=(const Operand&) = delete;
    ~Operand() { mpc_clear(m); }
};

using OursUnary = void (*)(const qword*, qword*);
using OursBinary = void (*)(const qword*, const qword*, qword*);
using MpcUnary = int (*)(mpc_ptr, mpc_srcptr, mpc_rnd_t);
using MpcBinary = int (*)(mpc_ptr, mpc_srcptr, mpc_srcptr, mpc_rnd_t);

void ours_unary(benchmark::State& state, OursUnary f)
{
    Operand a(1);
    qcomplex w;
    // The same operands are used on every iteration, so the time is for one fixed argument.
    for (auto _ : state) {
        f(a.q, w);
        benchmark::DoNotOptimize(w);
    }
}

void ours_binary(benchmark::State& state, OursBinary f)
{
    Operand a(1), b(2);
    qcomplex w;
    for (auto _ : state) {
        f(a.q, b.q, w);
        benchmark::DoNotOptimize(w);
    }
}

void mpc_unary(benchmark::State& state, MpcUnary f)
{
    Operand a(1);
    mpc_t w;
    mpc_init2(w, precision);
    for (auto _ : state) {
        // MPC_RNDNN rounds both the real and imaginary parts to nearest.
        f(w, a.m, MPC_RNDNN);
        benchmark::DoNotOptimize(w);
    }
    mpc_clear(w);
}

void mpc_binary(benchmark::State& state, MpcBinary f)
{
    Operand a(1), b(2);
    mpc_t w;
    mpc_init2(w, precision);
    for (auto _ : state) {
        f(w, a.m, b.m, MPC_RNDNN);
        benchmark::DoNotOptimize(w);
    }
    mpc_clear(w);
}

// Both libraries compute the same value: qcdiv(a, b) is b / a and qcpow(a, b) is a^b.
int mpc_div_reversed(mpc_ptr w, mpc_srcptr a, mpc_srcptr b, mpc_rnd_t rnd) { return mpc_div(w, b, a, rnd); }

// The benchmarks are registered during static initialisation, before main runs them. Each "/ours"
// name is paired with its "/mpc" name in the ratio table.
const bool registered = [] {
    benchmark::RegisterBenchmark("qcmul/ours", ours_binary, qcmul);
    benchmark::RegisterBenchmark("qcmul/mpc", mpc_binary, mpc_mul);
    benchmark::RegisterBenchmark("qcdiv/ours", ours_binary, qcdiv);
    benchmark::RegisterBenchmark("qcdiv/mpc", mpc_binary, mpc_div_reversed);
    benchmark::RegisterBenchmark("qcpow/ours", ours_binary, qcpow);
    benchmark::RegisterBenchmark("qcpow/mpc", mpc_binary, mpc_pow);
    benchmark::RegisterBenchmark("qcexp/ours", ours_unary, qcexp);
    benchmark::RegisterBenchmark("qcexp/mpc", mpc_unary, mpc_exp);
    benchmark::RegisterBenchmark("qclog/ours", ours_unary, qclog);
    benchmark::RegisterBenchmark("qclog/mpc", mpc_unary, mpc_log);
    benchmark::RegisterBenchmark("qcsqrt/ours", ours_unary, qcsqrt);
    benchmark::RegisterBenchmark("qcsqrt/mpc", mpc_unary, mpc_sqrt);
    benchmark::RegisterBenchmark("qcsin/ours", ours_unary, qcsin);
    benchmark::RegisterBenchmark("qcsin/mpc", mpc_unary, mpc_sin);
    return true;
}();

}  // namespace
