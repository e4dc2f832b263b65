// The overflow result of the arithmetic operations.
#pragma once

#include "core/numerr.h"
#include "core/qnumber.h"

// Reports the overflow under the operation's name and stores the largest
// magnitude with the sign of the exact result.
inline void store_overflow(const char* name, qword sign, qword* c)
{
    numerr(name, 3);
    qsetmax(c);
    c[0] = sign;
}
