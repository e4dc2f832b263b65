// Division of qnumbers and of mantissas.
//
// A divisor whose mantissa has a single significant word divides the halved
// dividend by schoolbook long division. Any other divisor x goes through the
// reciprocal r = 1/(4x): a 32-bit seed from the divisor's leading word, a
// correction for its second word, and four Newton steps r := 2r - 4xr^2 at
// 8, 12, 20 and 25 words, each doubling the correct words; the quotient is
// then the truncated product of the dividend and r. The quotient is rounded
// to nearest, halfway cases away from zero, on the first bit below the
// mantissa. A zero divisor is a singularity and gives the signed overflow
// value; results above the range give it too, with an overflow report;
// results below the range are zero without a message.
#include <algorithm>
#include <cstdint>

#include "core/mant.h"
#include "core/mant_buffer.h"
#include "core/numerr.h"
#include "core/overflow.h"
#include "core/qnumber.h"

namespace {

// mant_div leaves the quotient of the two fractions scaled by 1/4 and counts
// its normalising shifts down from this value in the exponent word.
constexpr qword QUOTIENT_COUNTER = 4;
// Exponent word of a quotient whose scaled mantissa needs no shift.
constexpr int QUOTIENT_BIAS = QEXP_BIAS + 2;

// Adds one 32-bit partial product with its low word at position low; the
// carry runs two words up and no further.
void add_partial(qword* buf, std::uint32_t product, int low)
{
    std::uint32_t sum = std::uint32_t{buf[low]} + (product & 0xFFFF);
    buf[low] = static_cast<qword>(sum);
    sum = std::uint32_t{buf[low - 1]} + (product >> 16) + (sum >> 16);
    buf[low - 1] = static_cast<qword>(sum);
    buf[low - 2] = static_cast<qword>(buf[low - 2] + (sum >> 16));
}

// Shifts words first..last up by bits; nothing enters from below last.
void shift_words_up(qword* x, int first, int last, int bits)
{
    for (int k = first; k < last; ++k)
        x[k] = static_cast<qword>(x[k] << bits | x[k + 1] >> (16 - bits));
    x[last] = static_cast<qword>(x[last] << bits);
}

// words first..last of w -= the same words of u; a borrow out of first is lost.
void subtract_words(const qword* u, qword* w, int first, int last)
{
    std::uint32_t borrow = 0;
    for (int k = last; k >= first; --k) {
        const std::uint32_t diff = std::uint32_t{w[k]} - u[k] - borrow;
        w[k] = static_cast<qword>(diff);
        borrow = (diff >> 16) & 1;
    }
}

// 2^46 / d as words 3 and 4 of W, then the first-order correction for the
// divisor's second word: W -= 4 W^2 x4, with x4 the second word as a fraction.
void reciprocal_seed(const qword* X, qword* W)
{
    const std::uint32_t d = X[3];
    const std::uint32_t high = (std::uint32_t{1} << 30) / d;
    const std::uint32_t rest = (std::uint32_t{1} << 30) % d;
    std::fill_n(W, NB, qword{0});
    W[3] = static_cast<qword>(high);
    W[4] = static_cast<qword>((rest << 16) / d);

    // This square adds its products out of order of significance, where a
    // carry out of word 4 would be lost. No leading divisor word from 0x8000
    // to 0xFFFF makes that happen, but the products are still added one by
    // one in this order, so the seed cannot depend on it.
    mbuffer T = {}, U = {};
    const std::uint32_t cross = std::uint32_t{W[3]} * W[4];
    add_partial(T, cross, 5);
    add_partial(T, cross, 5);
    add_partial(T, std::uint32_t{W[4]} * W[4], 6);
    add_partial(T, std::uint32_t{W[3]} * W[3], 4);
    add_partial(U, std::uint32_t{T[5]} * X[4], 7);
    add_partial(U, std::uint32_t{T[4]} * X[4], 6);
    add_partial(U, std::uint32_t{T[3]} * X[4], 5);
    shift_words_up(U, 3, 5, 2);
    subtract_words(U, W, 3, 4);
}

// The Newton steps run on limbs. Their buffers hold nothing below word N, so
// shifting and subtracting whole limbs is the same as doing it on words 2 to
// N; the bit or borrow leaving word 2 is dropped.
void limbs_shl1(limbs::u64* x)
{
    for (int k = 0; k < limbs::NL - 1; ++k)
        x[k] = x[k] << 1 | x[k + 1] >> 63;
    x[limbs::NL - 1] <<= 1;
    x[0] &= 0xFFFF;
}

void limbs_sub(const limbs::u64* u, limbs::u64* w)
{
    limbs::u64 borrow = 0;
    for (int k = limbs::NL - 1; k >= 0; --k) {
        const limbs::u64 diff = w[k] - u[k] - borrow;
        borrow = (w[k] < u[k]) || (w[k] - u[k] < borrow);
        w[k] = diff;
    }
    w[0] &= 0xFFFF;
}

// One Newton step at N words, W := 2W - 4xW^2, where W has nothing below
// word w_last.
template <int N, int w_last>
void newton_step(const limbs::u64* X, limbs::u64* W)
{
    limbs::buffer T, U;
    limbs::square<N, limbs::count_for(w_last)>(W, T);
    limbs::product<N, limbs::count_for(N - 1), limbs::count_for(std::min(N - 1, 23))>(T, X, U);
    limbs_shl1(U);
    limbs_sub(U, W);
    limbs_shl1(W);
}

// U := floor(y / (2d)) as 22 words, y's mantissa halved and divided by the
// one-word divisor d; three words of dividend at a time fit a 64-bit division.
void divide_one_word(const qword* Y, std::uint32_t d, qword* U)
{
    qword W[NB] = {};
    W[2] = static_cast<qword>(Y[2] >> 1);
    for (int k = 3; k <= 23; ++k)
        W[k] = static_cast<qword>(Y[k] >> 1 | Y[k - 1] << 15);
    W[24] = static_cast<qword>(Y[23] << 15);

    std::fill_n(U, NB, qword{0});
    std::uint64_t part = std::uint64_t{W[3]} << 16 | W[4];
    U[3] = static_cast<qword>(part / d);
    std::uint64_t rest = part % d;
    for (int k = 4; k <= 24; k += 3) {
        part = rest << 48 | std::uint64_t{W[k + 1]} << 32 | std::uint64_t{W[k + 2]} << 16 | W[k + 3];
        const std::uint64_t q = part / d;
        rest = part % d;
        U[k] = static_cast<qword>(q >> 32);
        U[k + 1] = static_cast<qword>(q >> 16);
        U[k + 2] = static_cast<qword>(q);
    }
}

}  // namespace

void mant_div(const qword* a, qword* q)
{
    limbs::buffer U;
    if (std::all_of(a + 4, a + NQ, [](qword w) { return w == 0; })) {
        mbuffer quotient;
        divide_one_word(q, a[3], quotient);
        limbs::load<NB - 1>(quotient, U);
        --q[1];
    } else {
        mbuffer seed;
        reciprocal_seed(a, seed);
        limbs::buffer x, y, w;
        limbs::load<23>(a, x);
        limbs::load<23>(q, y);
        limbs::load<4>(seed, w);
        newton_step<8, 4>(x, w);
        newton_step<12, 8>(x, w);
        newton_step<20, 12>(x, w);
        newton_step<25, 20>(x, w);
        limbs::product<25, limbs::count_for(23), limbs::count_for(24)>(y, w, U);
    }
    limbs::round(U, q[1]);
    limbs::store<NQ - 1>(U, q);
}

void qdiv(const qword* a, const qword* b, qword* c)
{
    const qword sign = a[0] == b[0] ? 0 : QSIGN_NEG;
    if (b[1] == 0) {
        qclear(c);
        return;
    }
    // A divisor whose leading word is zero is no normalised number; dividing
    // by that word would trap, so it counts as zero.
    if (a[1] == 0 || a[3] == 0) {
        numerr("qdiv", 2);
        qsetmax(c);
        c[0] = sign;
        return;
    }
    qwork M;
    qmovx(b, M);
    const int eb = b[1];
    const int ea = a[1];
    M[1] = QUOTIENT_COUNTER;
    mant_div(a, M);
    M[0] = sign;

    int e = eb + (int{M[1]} - ea - QUOTIENT_COUNTER);
    M[NW - 1] = 0;
    int shift = 0;
    mant_normalize(M, shift);
    e += QUOTIENT_BIAS - shift;
    if (e > QEXP_MAX) {
        store_overflow("qdiv", sign, c);
        return;
    }
    if (e <= 0) {
        qclear(c);
        return;
    }
    M[1] = static_cast<qword>(e);
    qmov(M, c);
}
