// The four operations beside MPFR at the same 336-bit precision, on the same
// operands: a fixed set of random pairs with nearby exponents, cycled through.
// qmuli multiplies by ten, the one-word factor of the decimal routines.
#include <benchmark/benchmark.h>
#include <mpfr.h>

#include <random>

#include "core/qnumber.h"

namespace {

constexpr int PAIRS = 64;
constexpr mpfr_prec_t PRECISION = 336;

struct Operands {
    qnumber a[PAIRS], b[PAIRS];
    qnumber ten = {0, QEXP_ONE + 3, 0, 0xA000};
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

// Runs step(k) for k cycling through the pairs.
template <class Step>
void cycle(benchmark::State& state, Step step)
{
    int k = 0;
    for (auto _ : state) {
        step(k);
        k = (k + 1) % PAIRS;
    }
}

template <void (*op)(const qword*, const qword*, qword*)>
void ours(benchmark::State& state)
{
    Operands& o = operands();
    qnumber c;
    cycle(state, [&](int k) {
        op(o.a[k], o.b[k], c);
        benchmark::DoNotOptimize(c);
    });
}

void ours_qmuli(benchmark::State& state)
{
    Operands& o = operands();
    qnumber c;
    cycle(state, [&](int k) {
        qmuli(o.ten, o.b[k], c);
        benchmark::DoNotOptimize(c);
    });
}

// MPFR's b op a, as ours applies a to b.
template <int (*op)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t)>
void reference(benchmark::State& state)
{
    Operands& o = operands();
    mpfr_t c;
    mpfr_init2(c, PRECISION);
    cycle(state, [&](int k) {
        op(c, o.mb[k], o.ma[k], MPFR_RNDN);
        benchmark::DoNotOptimize(c);
    });
    mpfr_clear(c);
}

int mpfr_mul_ten(mpfr_ptr c, mpfr_srcptr b, mpfr_srcptr, mpfr_rnd_t rnd)
{
    return mpfr_mul_ui(c, b, 10, rnd);
}

BENCHMARK(ours<qadd>)->Name("qadd/ours");
BENCHMARK(reference<mpfr_add>)->Name("qadd/mpfr");
BENCHMARK(ours<qmul>)->Name("qmul/ours");
BENCHMARK(reference<mpfr_mul>)->Name("qmul/mpfr");
BENCHMARK(ours_qmuli)->Name("qmuli/ours");
BENCHMARK(reference<mpfr_mul_ten>)->Name("qmuli/mpfr");
BENCHMARK(ours<qdiv>)->Name("qdiv/ours");
BENCHMARK(reference<mpfr_div>)->Name("qdiv/mpfr");

}  // namespace
