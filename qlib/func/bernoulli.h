// The Bernoulli numbers B_2 .. B_110 as exact decimal fractions, the common
// source of the Stirling series of log gamma and the Euler-Maclaurin
// corrections of the zeta function.
#pragma once

constexpr int BERNOULLI_COUNT = 55;

// Numerator (with its sign) and denominator of one Bernoulli number, as
// decimal integers that asctoq converts exactly.
struct bernoulli_fraction {
    const char* numerator;
    const char* denominator;
};

// bernoulli_fractions[k - 1] holds B_2k, for k = 1 .. 55.
extern const bernoulli_fraction bernoulli_fractions[BERNOULLI_COUNT];
