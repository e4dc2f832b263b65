// The four operations beside MPFR at the same 336-bit precision, on the same
// operands: a fixed set of random pairs with nearby exponents, cycled through.
#include <benchmark/benchmark.h>
#include <mpfr.h>

#include <array>
#include <random>

#include "core/qnumber.h"

namespace {

constexpr int PAIRS = 64;
constexpr mpfr_prec_t PRECISION = 336;

struct Operands {
    qnumber a[PAIRS], b[PAIRS];
    qnumber one_word;  // 10, the factor the decimal routines use
    mpfr_t ma[PAIRS], mb[PAIRS];

    Operands()
    {
        std::mt19937_64 rng(42);
        for (int k = 0; k < PAIRS; ++k) {
            random_number(rng, a[k]);
            random_number(rng, b[k]);
            mpfr_init2(ma[k], PRECISION);
            mpfr_init2(mb[k], PRECISION);
            set_mpfr(a[k], ma[k]);
            set_mpfr(b[k], mb[k]);
        }
        one_word[0] = 0;
        one_word[1] = QEXP_ONE + 3;
        one_word[2] = 0;
        one_word[3] = 0xA000;
        for (int k = 4; k < NQ; ++k)
            one_word[k] = 0;
    }

    static void random_number(std::mt19937_64& rng, qword* q)
    {
        q[0] = (rng() & 1) ? QSIGN_NEG : 0;
        q[1] = static_cast<qword>(QEXP_ONE + rng() % 64 - 32);
        q[2] = 0;
        for (int k = 3; k < NQ; ++k)
            q[k] = static_cast<qword>(rng());
        q[3] |= 0x8000;
    }

    // The mantissa words read as one integer, scaled to the exponent.
    static void set_mpfr(const qword* q, mpfr_ptr r)
    {
        mpfr_set_ui(r, 0, MPFR_RNDN);
        for (int k = 3; k < NQ; ++k) {
            mpfr_mul_2ui(r, r, 16, MPFR_RNDN);
            mpfr_add_ui(r, r, q[k], MPFR_RNDN);
        }
        mpfr_mul_2si(r, r, static_cast<long>(q[1]) - QEXP_BIAS - 336, MPFR_RNDN);
        if (q[0])
            mpfr_neg(r, r, MPFR_RNDN);
    }
};

Operands& operands()
{
    static Operands ops;
    return ops;
}

template <void (*op)(const qword*, const qword*, qword*)>
void ours(benchmark::State& state)
{
    Operands& o = operands();
    qnumber c;
    int k = 0;
    for (auto _ : state) {
        op(o.a[k], o.b[k], c);
        benchmark::DoNotOptimize(c);
        k = (k + 1) % PAIRS;
    }
}

void ours_qmuli(benchmark::State& state)
{
    Operands& o = operands();
    qnumber c;
    int k = 0;
    for (auto _ : state) {
        qmuli(o.one_word, o.b[k], c);
        benchmark::DoNotOptimize(c);
        k = (k + 1) % PAIRS;
    }
}

template <int (*op)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t)>
void reference(benchmark::State& state)
{
    Operands& o = operands();
    mpfr_t c;
    mpfr_init2(c, PRECISION);
    int k = 0;
    for (auto _ : state) {
        op(c, o.mb[k], o.ma[k], MPFR_RNDN);
        benchmark::DoNotOptimize(c);
        k = (k + 1) % PAIRS;
    }
    mpfr_clear(c);
}

void reference_qmuli(benchmark::State& state)
{
    Operands& o = operands();
    mpfr_t c;
    mpfr_init2(c, PRECISION);
    int k = 0;
    for (auto _ : state) {
        mpfr_mul_ui(c, o.mb[k], 10, MPFR_RNDN);
        benchmark::DoNotOptimize(c);
        k = (k + 1) % PAIRS;
    }
    mpfr_clear(c);
}

BENCHMARK(ours<qadd>)->Name("qadd/ours");
BENCHMARK(reference<mpfr_add>)->Name("qadd/mpfr");
BENCHMARK(ours<qmul>)->Name("qmul/ours");
BENCHMARK(reference<mpfr_mul>)->Name("qmul/mpfr");
BENCHMARK(ours_qmuli)->Name("qmuli/ours");
BENCHMARK(reference_qmuli)->Name("qmuli/mpfr");
BENCHMARK(ours<qdiv>)->Name("qdiv/ours");
BENCHMARK(reference<mpfr_div>)->Name("qdiv/mpfr");

}  // namespace
