// Multiplication of qnumbers and of mantissas.
//
// The mantissa product is truncated: only the partial products that reach
// the 21 kept words and two words of guard are formed (251 instead of 441),
// then the buffer is normalised and rounded to nearest, halfway cases away
// from zero, on the first bit below the mantissa. A factor whose mantissa
// has a single significant word takes the exact 21-product path. Results
// below the range are zero without a message; results above it are the
// overflow value with a report under the operation's name.
#include <algorithm>

#include "core/mant.h"
#include "core/mant_buffer.h"
#include "core/overflow.h"
#include "core/qnumber.h"

namespace {

// Twice the exponent bias: the sum of two exponent words carries it twice.
constexpr int DOUBLE_BIAS = 2 * QEXP_BIAS;

bool single_word_mantissa(const qword* x)
{
    return std::all_of(x + 4, x + NQ, [](qword w) { return w == 0; });
}

enum class Kind { general, one_word };

void multiply(const qword* a, const qword* b, qword* c, Kind kind)
{
    const char* name = kind == Kind::one_word ? "qmuli" : "qmul";
    if (a[1] == 0 || b[1] == 0) {
        qclear(c);
        return;
    }
    qwork M = {};
    int g = 0;
    if (kind == Kind::one_word || single_word_mantissa(a)) {
        qmov(b, M);
        mant_mul1(a, M);
        g = a[1];
    } else if (single_word_mantissa(b)) {
        qmov(a, M);
        mant_mul1(b, M);
        g = b[1];
    } else {
        qmov(a, M);
        mant_mul(b, M);
        g = b[1];
    }
    M[0] = a[0] == b[0] ? 0 : QSIGN_NEG;

    int e = g + M[1] - DOUBLE_BIAS;
    if (e > QEXP_MAX) {
        store_overflow(name, M[0], c);
        return;
    }
    M[1] = static_cast<qword>(e);
    M[NW - 1] = 0;
    int shift = 0;
    if (mant_normalize(M, shift)) {
        qclear(c);
        return;
    }
    e += QEXP_BIAS - shift;
    if (e > QEXP_MAX) {
        store_overflow(name, M[0], c);
        return;
    }
    // qmuli keeps a result exponent of exactly 0; qmul treats it as underflow.
    if (e < 0 || (e == 0 && kind == Kind::general)) {
        qclear(c);
        return;
    }
    M[1] = static_cast<qword>(e);
    qmov(M, c);
}

}  // namespace

void qmul(const qword* a, const qword* b, qword* c)
{
    multiply(a, b, c, Kind::general);
}

void qmuli(const qword* a, const qword* b, qword* c)
{
    multiply(a, b, c, Kind::one_word);
}

namespace {

// m's mantissa := the rounded truncated product of m's words 3..23 and a's
// words 3..a_last (23 in full, 3 for a one-word factor).
template <int a_last>
void multiply_mantissas(const qword* a, qword* m)
{
    limbs::buffer A, M, P;
    limbs::load<a_last>(a, A);
    limbs::load<23>(m, M);
    limbs::product<25, limbs::count_for(23), limbs::count_for(a_last)>(M, A, P);
    limbs::round(P, m[1]);
    limbs::store<NQ - 1>(P, m);
}

}  // namespace

void mant_mul(const qword* a, qword* m)
{
    multiply_mantissas<23>(a, m);
}

void mant_mul1(const qword* a, qword* m)
{
    multiply_mantissas<3>(a, m);
}

void mant_round(qword* p, qword* q)
{
    limbs::buffer P;
    limbs::load<NB - 1>(p, P);
    limbs::round(P, q[1]);
    limbs::store<NB - 1>(P, p);
}
