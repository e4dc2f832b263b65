#include "numerr.h"

#include <cstdio>

namespace {

const char* const numerr_messages[] = {
    "unknown",
    "domain",
    "singularity",
    "overflow",
    "underflow",
    "total loss of precision",
    "partial loss of precision",
};

}  // namespace

int numerr(const char* name, int code)
{
    // Codes are 16-bit in the reporting routines; anything out of range is "unknown".
    const int index = (code >= 1 && code <= 6) ? code : 0;
    std::printf("\n%s ", name);
    std::printf("%s error\n", numerr_messages[index]);
    return 0;
}
