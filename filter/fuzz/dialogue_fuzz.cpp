// libFuzzer target: any bytes as the dialogue's standard input. The designer
// must neither crash, hang, nor trip a sanitizer, whatever the answers.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "dialogue.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The report is of no interest here and would only slow the runs down.
    if (!std::freopen("/dev/null", "w", stdout))
        return 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    run_dialogue(in);
    return 0;
}
