// The 336-bit floating-point format of the calculator and its public operations.
//
// A qnumber is 24 little-endian 16-bit words:
//   word 0      sign (0 positive, 0xFFFF negative)
//   word 1      biased binary exponent (0 means zero, bias 0x40FF, largest 0x8200)
//   word 2      carry word, 0 in a stored number
//   words 3..23 mantissa, most significant word first, normalised (bit 15 of word 3 set)
// value = sign * M * 2^(exponent - 0x40FF) with 1/2 <= M < 1.
//
// A qwork is a qnumber followed by a guard word (25 words); a qcomplex is two
// qnumbers, real part first.
//
// Argument order: operands first, result last; a non-commutative operation
// applies its first operand to the second (qsub(a, b, c) is c = b - a,
// qdiv(a, b, c) is c = b / a). A result may be the same array as an operand.
#pragma once

#include <cstdint>
#include <cstring>

using qword = std::uint16_t;

constexpr int NQ = 24;  // words in a qnumber
constexpr int NW = 25;  // words in a qwork (guard word last)
constexpr int NC = 48;  // words in a qcomplex
constexpr int QBITS = 336;  // bits in a mantissa: 21 words of 16

using qnumber = qword[NQ];
using qwork = qword[NW];
using qcomplex = qword[NC];

constexpr qword QSIGN_NEG = 0xFFFF;
constexpr qword QEXP_BIAS = 0x40FF;  // exponent word of a number in [1/2, 1)
constexpr qword QEXP_ONE = 0x4100;   // exponent word of a number in [1, 2)
constexpr qword QEXP_MAX = 0x8200;   // exponent word of the overflow value

// Core constants.
extern const qnumber qzero;
extern const qnumber qone;
extern const qnumber qten;
extern const qnumber qtenth;
// 10^(2^k) and 10^-(2^k) for k = 12 down to 0 (10^4096 first, 10^1 last).
extern const qnumber qpow10_table[13];
extern const qnumber qpow10_neg_table[13];

// Word-level routines.
void qmov(const qword* src, qword* dst);
void qmovx(const qword* src, qword* dst);  // dst is a qwork; its guard word is cleared
void qclear(qword* x);                      // words 0..23 only
void qneg(qword* x);                        // complements the sign word
void qsetmax(qword* x);                     // overflow value, sign unchanged

// Arithmetic.
void qadd(const qword* a, const qword* b, qword* c);   // c = b + a
void qsub(const qword* a, const qword* b, qword* c);   // c = b - a
void qmul(const qword* a, const qword* b, qword* c);   // c = a * b
void qmuli(const qword* a, const qword* b, qword* c);  // c = b * a, a's mantissa one word
void qdiv(const qword* a, const qword* b, qword* c);   // c = b / a

// Comparison and integer conversion.
int qcmp(const qword* a, const qword* b);  // 1, 0 or -1
void ltoq(const std::int32_t* n, qword* out);
void qintfrac(const qword* x, std::int32_t* n, qword* f);

// Decimal text.
void asctoq(const char* s, qword* out);
void qtoasc(const qword* x, char* buf, int ndigits);  // buf holds at least 109 characters

// IEEE binary formats, as little-endian 16-bit words (least significant first).
void etoq(const qword* d, qword* q);      // d: 4 words of a binary64
void qtoe(const qword* q, qword* d);
void e113toq(const qword* w, qword* q);   // w: 8 words of a binary128
void qtoe113(const qword* q, qword* w);

// The same conversions to and from a double itself, for the estimates and
// exact small products that callers form in double arithmetic.
inline double qtod(const qword* q)
{
    qword words[4];
    qtoe(q, words);
    double d;
    std::memcpy(&d, words, sizeof d);
    return d;
}

inline void dtoq(double d, qword* q)
{
    qword words[4];
    std::memcpy(words, &d, sizeof d);
    etoq(words, q);
}
