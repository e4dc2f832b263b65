// Reduction of huge arguments of sin and cos by a long expansion of 2/pi.
#pragma once

#include "core/qnumber.h"

// Arguments at or above this exponent word (|x| >= 2^66) are reduced with as
// many bits of pi as they need; below it a 336-bit pi still leaves every
// printed digit right.
constexpr qword HUGE_TRIG_EXPONENT = QEXP_BIAS + 67;

// For a >= 2^66 (its sign is ignored) and a count of quarter turns added to
// it: writes a + turns pi/2 = j pi/2 + f pi/2 with 0 <= f < 1, and returns
// j mod 4 with r = f pi/2 when j is even and r = (1 - f) pi/2 when j is odd,
// so that sin(a + turns pi/2) = +-sin r with the minus sign for j = 2, 3.
int reduce_huge(const qword* a, int quarter_turns, qword* r);
