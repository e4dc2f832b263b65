// Exact decimal halfway points.
//
// qtoasc scales a number into [1, 10) by rounded powers of ten, which moves a
// value that lies exactly halfway between two printable neighbours a few
// units of 2^-336 to one side, so the digit rounding alone would pick either
// neighbour. Such a value is recognised exactly instead. With x = odd * 2^t
// (odd an odd integer), x = M * 10^t for an integer M only if M = odd / 5^t
// (t >= 0) or M = odd * 5^-t (t < 0), and x is a halfway point at ndigits
// digits after the first exactly when that M ends in the digit 5 and has
// ndigits + 2 digits. Since odd < 2^336 and M < 10^101, |t| <= 145 is needed,
// and for nearly every number a count of the mantissa's trailing zeros rules
// the case out without further work.
#include "core/decimal_tie.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// A non-negative integer in 32-bit limbs, least significant first; 24 limbs
// hold the largest M * 5^145 that can arise.
struct wide {
    static constexpr int limbs = 24;
    std::uint32_t x[limbs] = {};
};

bool is_zero(const wide& w)
{
    for (const std::uint32_t limb : w.x)
        if (limb != 0)
            return false;
    return true;
}

// w := w * f, for a factor below 2^32 whose product stays within the limbs.
void multiply(wide& w, std::uint32_t f)
{
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : w.x) {
        const std::uint64_t t = std::uint64_t{limb} * f + carry;
        limb = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
}

// w := w / d, returning the remainder.
std::uint32_t divide(wide& w, std::uint32_t d)
{
    std::uint64_t rest = 0;
    for (int i = wide::limbs - 1; i >= 0; --i) {
        const std::uint64_t t = (rest << 32) | w.x[i];
        w.x[i] = static_cast<std::uint32_t>(t / d);
        rest = t % d;
    }
    return static_cast<std::uint32_t>(rest);
}

// The decimal digits of a non-zero w, most significant first; returns their count.
int decimal_digits(wide w, char* out)
{
    char reversed[wide::limbs * 10];
    int count = 0;
    while (!is_zero(w)) {
        std::uint32_t chunk = divide(w, 1000000000);
        for (int k = 0; k < 9; ++k) {
            reversed[count++] = static_cast<char>('0' + chunk % 10);
            chunk /= 10;
        }
    }
    while (reversed[count - 1] == '0')
        --count;
    for (int k = 0; k < count; ++k)
        out[k] = reversed[count - 1 - k];
    return count;
}

}  // namespace

bool exact_decimal_tie(const qword* x, int ndigits, char* digits, int& e10)
{
    constexpr int largest_power_of_five = 145;
    // odd * 2^t: the mantissa is an integer of QBITS bits times 2^(exponent - bias - QBITS).
    wide m;
    for (int k = 0; k < 21; ++k)  // word 23 (least significant) up to word 3
        m.x[k / 2] |= static_cast<std::uint32_t>(x[NQ - 1 - k]) << (16 * (k % 2));
    int zeros = 0;
    while (zeros < QBITS && m.x[zeros / 32] == 0)
        zeros += 32;
    if (zeros >= QBITS)
        return false;  // no mantissa bits: not a number qtoasc can print as a tie
    zeros += std::countr_zero(m.x[zeros / 32]);
    const int t = static_cast<int>(x[1]) - QEXP_BIAS - QBITS + zeros;
    if (t > largest_power_of_five || t < -largest_power_of_five)
        return false;

    // Rule out by size: M has about log10(odd) - t log10(5) digits.
    const double odd_digits = (QBITS - zeros) * std::log10(2.0);
    const double m_digits = odd_digits - t * std::log10(5.0);
    if (m_digits < ndigits - 1 || m_digits > ndigits + 3)
        return false;

    for (int k = 0; k < zeros; ++k)
        divide(m, 2);
    if (t >= 0) {
        for (int k = 0; k < t; ++k) {
            wide q = m;
            if (divide(q, 5) != 0)
                return false;
            m = q;
        }
        wide q = m;
        if (divide(q, 5) != 0)
            return false;  // M must end in 5; it is odd, so M mod 5 = 0 suffices
    } else {
        for (int k = 0; k < -t; ++k)
            multiply(m, 5);
    }
    char all[wide::limbs * 10];
    const int count = decimal_digits(m, all);
    if (count != ndigits + 2)
        return false;

    // The digits before the final 5, rounded to the even neighbour.
    e10 = count - 1 + t;
    if ((all[ndigits] - '0') % 2 == 1) {
        int p = ndigits;
        while (p >= 0 && all[p] == '9')
            all[p--] = '0';
        if (p < 0) {
            all[0] = '1';  // 99...95 rounds up to 100...0
            ++e10;
        } else {
            ++all[p];
        }
    }
    for (int k = 0; k <= ndigits; ++k)
        digits[k] = all[k];
    return true;
}
