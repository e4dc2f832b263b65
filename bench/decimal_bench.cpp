// Decimal input and output beside MPFR at the same 336-bit precision: the same
// literals read with asctoq and mpfr_set_str, and the same numbers written
// with 70 digits after the point (71 significant digits) by qtoasc and
// mpfr_get_str. The literals have 1 to 99 digits and decimal exponents from
// -999 to 999, so the scaling by powers of ten is part of the cost.
#include <benchmark/benchmark.h>
#include <mpfr.h>

#include <random>
#include <string>

#include "core/qnumber.h"

namespace {

constexpr int LITERALS = 64;
constexpr mpfr_prec_t PRECISION = 336;
constexpr int DIGITS_AFTER_POINT = 70;

struct Literals {
    std::string text[LITERALS];
    qnumber q[LITERALS];
    mpfr_t m[LITERALS];

    Literals()
    {
        std::mt19937_64 rng(2026);
        for (int k = 0; k < LITERALS; ++k) {
            const int count = 1 + static_cast<int>(rng() % 99);
            const int point = static_cast<int>(rng() % (count + 1));
            std::string s;
            for (int d = 0; d < count; ++d) {
                if (d == point)
                    s += '.';
                s += static_cast<char>('0' + (d == 0 ? 1 + rng() % 9 : rng() % 10));
            }
            s += 'e';
            s += std::to_string(static_cast<int>(rng() % 1999) - 999);
            text[k] = s;
            asctoq(s.c_str(), q[k]);
            mpfr_init2(m[k], PRECISION);
            mpfr_set_str(m[k], s.c_str(), 10, MPFR_RNDN);
        }
    }
};

Literals& literals()
{
    static Literals l;
    return l;
}

void asctoq_ours(benchmark::State& state)
{
    Literals& l = literals();
    qnumber q;
    int k = 0;
    for (auto _ : state) {
        asctoq(l.text[k].c_str(), q);
        benchmark::DoNotOptimize(q);
        k = (k + 1) % LITERALS;
    }
}

void asctoq_mpfr(benchmark::State& state)
{
    Literals& l = literals();
    mpfr_t r;
    mpfr_init2(r, PRECISION);
    int k = 0;
    for (auto _ : state) {
        mpfr_set_str(r, l.text[k].c_str(), 10, MPFR_RNDN);
        benchmark::DoNotOptimize(r);
        k = (k + 1) % LITERALS;
    }
    mpfr_clear(r);
}

void qtoasc_ours(benchmark::State& state)
{
    Literals& l = literals();
    char buf[109];
    int k = 0;
    for (auto _ : state) {
        qtoasc(l.q[k], buf, DIGITS_AFTER_POINT);
        benchmark::DoNotOptimize(buf);
        k = (k + 1) % LITERALS;
    }
}

void qtoasc_mpfr(benchmark::State& state)
{
    Literals& l = literals();
    char buf[DIGITS_AFTER_POINT + 3];  // sign, the digits, NUL
    mpfr_exp_t e10;
    int k = 0;
    for (auto _ : state) {
        mpfr_get_str(buf, &e10, 10, DIGITS_AFTER_POINT + 1, l.m[k], MPFR_RNDN);
        benchmark::DoNotOptimize(buf);
        benchmark::DoNotOptimize(e10);
        k = (k + 1) % LITERALS;
    }
}

BENCHMARK(asctoq_ours)->Name("asctoq/ours");
BENCHMARK(asctoq_mpfr)->Name("asctoq/mpfr");
BENCHMARK(qtoasc_ours)->Name("qtoasc/ours");
BENCHMARK(qtoasc_mpfr)->Name("qtoasc/mpfr");

}  // namespace
