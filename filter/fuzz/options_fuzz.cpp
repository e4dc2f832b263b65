// libFuzzer target: any bytes as filtdsgn's arguments, one per NUL-separated
// piece. Whatever the options, parsing them and designing the request (the
// report, the exports and the picture, which is made but never written)
// must neither crash, hang, nor trip a sanitizer.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "command_line.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Nothing is printed here, but the design steps print the report, which
    // is caught from standard output.
    if (!std::freopen("/dev/null", "w", stdout))
        return 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size && args.size() <= 64; ++i) {
        if (data[i] == '\0')
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    std::vector<const char*> argv;
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    request r;
    if (!parse_options(static_cast<int>(argv.size()), argv.data(), r).empty() || r.help || r.version)
        return 0;
    design_request(r);
    return 0;
}
