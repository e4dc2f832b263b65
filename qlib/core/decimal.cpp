// Decimal and hexadecimal text to qnumber, and qnumber to decimal text.
#include "core/decimal_tie.h"
#include "core/mant.h"
#include "core/numerr.h"
#include "core/qnumber.h"

#include <bit>
#include <cstdint>
#include <cstdio>

namespace {

// Digits beyond this count are not accumulated: 99 decimal digits need at
// most 329 bits, so the integer accumulator holds them exactly.
constexpr int max_digits = 99;
// Exponent of the accumulator read as an integer: its binary point lies after
// word 23, 336 bits below the point of a normalised mantissa.
constexpr int integer_exponent = QEXP_BIAS + QBITS;
// Decimal exponents beyond this in magnitude are out of range whatever the digits.
constexpr int max_power = 8192;
// A further exponent digit after this value is out of range.
constexpr int max_exponent_value = 3276;

int digit_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool accumulator_zero(const qword* acc)
{
    for (int k = 0; k < NW; ++k)
        if (acc[k] != 0)
            return false;
    return true;
}

// acc := acc * base + value, with acc an integer in words 2 to 23 (the guard
// word below the binary point stays 0). One pass of word products with carry:
// the same integer as shifting and adding, and a carry out of word 2 is lost
// as a bit shifted out of it would be.
void accumulate(qword* acc, int base, int value)
{
    std::uint32_t carry = static_cast<std::uint32_t>(value);
    for (int k = NQ - 1; k >= 2; --k) {
        const std::uint32_t t = static_cast<std::uint32_t>(acc[k]) * static_cast<std::uint32_t>(base) + carry;
        acc[k] = static_cast<qword>(t);
        carry = t >> 16;
    }
}

void set_overflow(qword sign, qword* out)
{
    qclear(out);
    out[0] = sign;
    qsetmax(out);
}

// Whether a * b lies inside the range, decided without a report: the
// product's exponent word is top - 1 or top (top + 1 if its mantissa rounds
// up to 1), so only the two words nearest the end need the product itself,
// which is then formed from a quarter of a and cannot overflow.
bool product_in_range(const qword* a, const qword* b)
{
    const int top = static_cast<int>(a[1]) + static_cast<int>(b[1]) - QEXP_BIAS;
    if (top < QEXP_MAX)
        return true;
    if (top - 1 > QEXP_MAX)
        return false;
    qnumber quarter;
    qmov(a, quarter);
    quarter[1] = static_cast<qword>(quarter[1] - 2);
    qmul(b, quarter, quarter);
    return quarter[1] + 2 <= QEXP_MAX;
}

// out := out * 10^n, or out / 10^-n, with 10^|n| built from the binary
// powers of ten (10^1 first, 10^4096 last) for |n| < 8192.
//
// 10^|n| itself is beyond the range from |n| = 5010 on, although
// out / 10^|n| may still lie in range: out holds up to 99 digits. For a
// negative n whose last factor 10^4096 would take the power beyond the
// range, out is divided by the power built before that factor and then by
// 10^4096, and the overflow of the power is reported only if the quotient
// falls below the range, the one case where the value delivered (0) is not
// the true one.
void scale_by_power_of_ten(int n, qword* out)
{
    const int magnitude = n < 0 ? -n : n;
    constexpr int last_bit = 12;
    const qword* const last_factor = qpow10_table[0];
    qnumber power;
    qmov(qone, power);
    for (int bit = 0; bit < last_bit; ++bit) {
        if (magnitude & (1 << bit))
            qmul(qpow10_table[last_bit - bit], power, power);
    }
    const bool last_set = (magnitude & (1 << last_bit)) != 0;
    if (n < 0 && last_set && !product_in_range(power, last_factor)) {
        const bool was_zero = out[1] == 0;
        qdiv(power, out, out);
        qdiv(last_factor, out, out);
        if (out[1] == 0 && !was_zero)
            numerr("qmul", 3);
        return;
    }
    if (last_set)
        qmul(last_factor, power, power);
    if (n >= 0)
        qmul(power, out, out);
    else
        qdiv(power, out, out);
}

// Scales a positive b (not 1, not zero) into [1, 10) and counts the powers
// of ten taken out in e10. A large b is divided once by the product of the
// table powers that fit, so that only that product's rounding enters; a small
// one is multiplied up by table powers until it reaches a tenth, then by ten.
void scale_into_units(qword* b, int& e10)
{
    if (qcmp(b, qten) >= 0) {
        qnumber y, t;
        qmov(b, y);
        qmov(qone, t);
        for (int k = 0; k < 13; ++k) {
            if (qcmp(qpow10_table[k], y) <= 0) {
                qdiv(qpow10_table[k], y, y);
                qmul(qpow10_table[k], t, t);
                e10 += 1 << (12 - k);
            }
        }
        qdiv(t, b, b);
    }
    // Also when the division above came out a hair below 1.
    if (qcmp(b, qone) < 0) {
        for (int k = 0; k < 13 && qcmp(b, qtenth) < 0; ++k) {
            if (qcmp(qpow10_neg_table[k], b) >= 0) {
                qmul(qpow10_table[k], b, b);
                e10 -= 1 << (12 - k);
            }
        }
        qmuli(qten, b, b);
        e10 -= 1;
    }
}

// Adds one unit to the last digit of buf[1..last] (a digit, the point, the
// digits after it), carrying to the left; a carry out of the leading 9 makes
// it 1 and raises the exponent.
void round_up_digits(char* buf, int last, int& e10)
{
    for (int p = last;; --p) {
        if (buf[p] == '.')
            continue;
        if (buf[p] != '9') {
            ++buf[p];
            return;
        }
        if (p == 1) {
            buf[p] = '1';
            ++e10;
            return;
        }
        buf[p] = '0';
    }
}

// The fraction that qtoasc turns into digits, held exactly as the integer x
// (32-bit limbs, least significant first) times 2^-scale. Each digit step is
// b := b * 10 (qmuli: the exact product rounded to 336 significant bits, up
// when the first dropped bit is set) and then (d, b) := qintfrac(b) (an exact
// split); doing the same on the integer gives the same digits and fraction
// without normalising a qnumber twice per digit.
struct digit_source {
    static constexpr int limbs = 11;  // 352 bits: ten times a 337-bit fraction
    std::uint32_t x[limbs];
    int scale;
};

void load_fraction(const qword* f, digit_source& r)
{
    for (std::uint32_t& limb : r.x)
        limb = 0;
    r.scale = QBITS;
    if (f[1] == 0)
        return;
    for (int k = 0; k < 21; ++k)  // mantissa words 23 (least significant) up to 3
        r.x[k / 2] |= static_cast<std::uint32_t>(f[NQ - 1 - k]) << (16 * (k % 2));
    r.scale = QBITS + QEXP_BIAS - f[1];
}

int bit_length(const digit_source& r)
{
    for (int i = digit_source::limbs - 1; i >= 0; --i)
        if (r.x[i] != 0)
            return 32 * i + 32 - std::countl_zero(r.x[i]);
    return 0;
}

bool bit_set(const digit_source& r, int bit) { return (r.x[bit / 32] >> (bit % 32)) & 1; }

int next_digit(digit_source& r)
{
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : r.x) {
        const std::uint64_t t = std::uint64_t{limb} * 10 + carry;
        limb = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    const int dropped = bit_length(r) - QBITS;
    if (dropped > 0) {
        carry = bit_set(r, dropped - 1) ? 1 : 0;
        for (int i = 0; i < digit_source::limbs; ++i) {  // x := (x >> dropped) + carry
            const std::uint32_t above = i + 1 < digit_source::limbs ? r.x[i + 1] : 0;
            const std::uint64_t t = ((r.x[i] >> dropped) | (above << (32 - dropped))) + carry;
            r.x[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        r.scale -= dropped;
    }
    int digit = 0;
    for (int bit = bit_length(r) - 1; bit >= r.scale; --bit) {
        if (bit_set(r, bit)) {
            digit |= 1 << (bit - r.scale);
            r.x[bit / 32] &= ~(std::uint32_t{1} << (bit % 32));
        }
    }
    return digit;
}

bool fraction_zero(const digit_source& r) { return bit_length(r) == 0; }

}  // namespace

// Reads a decimal literal (digits, an optional point, signs, and an exponent
// after 'e', 'E', 'p' or 'P') or, after "0x", a hexadecimal one whose
// exponent after 'p' or 'P' is a power of two. Spaces are skipped; a sign may
// stand anywhere among the digits; text after the exponent digits is ignored.
//
// The digits are accumulated exactly as an integer. From the 100th digit on
// (or, in hexadecimal, once the accumulator has no room for four more bits)
// digits are dropped: before the point each raises the exponent, after it
// they are ignored. A decimal value is then the exact integer scaled by one
// multiplication or division by a power of ten built from the binary powers,
// so the result carries the rounding of those few operations. A hexadecimal
// value is the integer truncated to 336 bits with the exponent adjusted.
void asctoq(const char* s, qword* out)
{
    int base = 10;
    if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s += 2;
    }
    qwork acc = {};
    qword sign = 0;
    bool sign_seen = false;
    bool point_seen = false;
    int digits = 0;
    int after_point = 0;
    int dropped_before_point = 0;
    int exponent = 0;

    for (;; ++s) {
        const int value = digit_value(*s);
        if (value >= 0 && value < base) {
            if (digits == 0 && !point_seen && value == 0)
                continue;  // leading zeros do not count against the digit limit
            const bool room = digits < max_digits && (base == 10 || (acc[2] & 0xF000) == 0);
            if (room) {
                if (point_seen)
                    ++after_point;
                accumulate(acc, base, value);
            } else if (!point_seen) {
                ++dropped_before_point;
            }
            ++digits;
            continue;
        }
        if (*s == '\0' || *s == '\n' || *s == '\r')
            break;
        if (*s == ' ')
            continue;
        if (*s == 'e' || *s == 'E' || *s == 'p' || *s == 'P') {
            if (accumulator_zero(acc)) {
                qclear(out);
                numerr("asctoq", 4);
                return;
            }
            ++s;
            const bool negative_exponent = *s == '-';
            if (negative_exponent)
                ++s;
            if (*s == '+')
                ++s;
            for (; *s >= '0' && *s <= '9'; ++s) {
                if (exponent >= max_exponent_value) {
                    if (negative_exponent) {
                        qclear(out);
                        numerr("asctoq", 4);
                    } else {
                        set_overflow(sign, out);
                        numerr("asctoq", 3);
                    }
                    return;
                }
                exponent = exponent * 10 + (*s - '0');
            }
            if (negative_exponent)
                exponent = -exponent;
            break;
        }
        const bool repeated = (*s == '.' && point_seen) || ((*s == '+' || *s == '-') && sign_seen);
        if (repeated || (*s != '.' && *s != '+' && *s != '-')) {
            std::printf("asctoq conversion error\n");
            qclear(out);
            return;
        }
        if (*s == '.') {
            point_seen = true;
        } else {
            sign_seen = true;
            if (*s == '-')
                sign = QSIGN_NEG;
        }
    }

    int shift_count = 0;
    if (mant_normalize(acc, shift_count)) {
        qclear(out);
        return;
    }
    acc[0] = sign;
    if (base == 16) {
        const int e = integer_exponent + exponent + 4 * (dropped_before_point - after_point) - shift_count;
        if (e > QEXP_MAX) {
            set_overflow(sign, out);
            numerr("asctoq", 3);
        } else if (e <= 0) {
            qclear(out);
            numerr("asctoq", 4);
        } else {
            acc[1] = static_cast<qword>(e);
            qmov(acc, out);
        }
        return;
    }

    const int n = exponent - after_point + dropped_before_point;
    acc[1] = static_cast<qword>(integer_exponent - shift_count);
    qmov(acc, out);
    if (n >= max_power) {
        set_overflow(sign, out);
        numerr("asctoq", 3);
    } else if (n <= -max_power) {
        qclear(out);
        numerr("asctoq", 4);
    } else if (n != 0) {
        scale_by_power_of_ten(n, out);
    }
}


// Writes x as a sign (space or '-'), one digit, a point, ndigits digits
// (clamped to 0..99) and "E" with the decimal exponent, at most 109
// characters with the NUL.
//
// The magnitude is scaled into [1, 10), the digits are peeled off by repeated
// multiplication by ten, and the next digit and the remaining fraction round
// the last one, ties to the even digit. Scaling carries an error of a few
// units of 2^-336, so digits beyond about the 100th are not significant, and
// it could move an exact halfway point to either side: such a point is
// recognised exactly first and rounded to the even digit like every tie.
void qtoasc(const qword* x, char* buf, int ndigits)
{
    qnumber b;
    qmov(x, b);
    const bool negative = b[0] != 0;
    b[0] = 0;
    if (ndigits < 0)
        ndigits = 0;
    if (ndigits > max_digits)
        ndigits = max_digits;
    int e10 = 0;
    int end = 0;
    buf[end++] = negative ? '-' : ' ';
    char tie_digits[max_digits + 1];
    if (b[1] != 0 && exact_decimal_tie(b, ndigits, tie_digits, e10)) {
        buf[end++] = tie_digits[0];
        buf[end++] = '.';
        for (int k = 1; k <= ndigits; ++k)
            buf[end++] = tie_digits[k];
        std::snprintf(buf + end, 7, "E%d", e10);
        return;
    }
    if (qcmp(qone, b) != 0) {
        if (b[1] == 0)
            qclear(b);
        else
            scale_into_units(b, e10);
    }

    std::int32_t d;
    qintfrac(b, &d, b);
    if (d >= 10) {  // b was rounded up to ten
        qdiv(qten, b, b);
        ++e10;
        d = 1;
    }
    buf[end++] = static_cast<char>('0' + d);
    buf[end++] = '.';
    digit_source fraction;
    load_fraction(b, fraction);
    for (int k = 0; k < ndigits; ++k)
        buf[end++] = static_cast<char>('0' + next_digit(fraction));

    d = next_digit(fraction);
    const int last = ndigits == 0 ? 1 : end - 1;
    const bool last_odd = (buf[last] - '0') % 2 == 1;
    if (d >= 6 || (d == 5 && (!fraction_zero(fraction) || last_odd)))
        round_up_digits(buf, last, e10);
    std::snprintf(buf + end, 7, "E%d", e10);  // at most "E-5009"
}
