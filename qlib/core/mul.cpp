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

void store_product(const qword* p, qword* m)
{
    std::copy(p + 2, p + NQ, m + 2);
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

void mant_mul(const qword* a, qword* m)
{
    mbuffer P;
    trunc_product<25, 23, 23>(m, a, P);
    mant_round(P, m);
    store_product(P, m);
}

void mant_mul1(const qword* a, qword* m)
{
    mbuffer P;
    trunc_product<25, 23, 3>(m, a, P);
    mant_round(P, m);
    store_product(P, m);
}

// Brings the leading bit of a product or quotient to bit 15 of word 3 (it
// stands at most three places below), counting down q's exponent word, then
// rounds on bit 15 of word 24.
void mant_round(qword* p, qword* q)
{
    for (int step = 0; step < 3; ++step) {
        if ((p[3] & 0x8000) || q[1] == 0)
            break;
        --q[1];
        for (int k = 3; k < 24; ++k)
            p[k] = static_cast<qword>(p[k] << 1 | p[k + 1] >> 15);
        p[24] = static_cast<qword>(p[24] << 1);
    }
    if (p[24] & 0x8000) {
        for (int k = 23; k >= 2; --k) {
            if (++p[k] != 0)
                break;
        }
        if (p[2] != 0) {
            for (int k = 23; k > 2; --k)
                p[k] = static_cast<qword>(p[k] >> 1 | p[k - 1] << 15);
            p[2] = static_cast<qword>(p[2] >> 1);
            ++q[1];
        }
    }
}
