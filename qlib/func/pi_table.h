// The long binary expansion of 2/pi used to reduce huge arguments of sin and cos.
#pragma once

#include "core/qnumber.h"

constexpr int TWO_OVER_PI_WORDS = 1104;  // 17,664 bits, enough for the largest qnumber exponent

// Word k holds bits 16k+1 .. 16k+16 of 2/pi after the binary point, most significant first.
extern const qword two_over_pi_words[TWO_OVER_PI_WORDS];
