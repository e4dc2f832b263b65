// The error reporter's exact output.
#include <gtest/gtest.h>

#include <string>

#include "core/numerr.h"

namespace {

// Captures what one call of numerr prints, checks that the call returns 0 and gives back the
// printed text.
std::string report(const char* name, int code)
{
    testing::internal::CaptureStdout();
    const int result = numerr(name, code);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 0);
    return printed;
}

TEST(Numerr, DivisionByZeroLineIsExactly24Characters)
{
    const std::string line = report("qdiv", 2);
    EXPECT_EQ(line, "\nqdiv singularity error\n");
    // Newline, name, space, message, " error" and newline: 1 + 4 + 1 + 11 + 6 + 1 = 24 characters.
    EXPECT_EQ(line.size(), 24u);
}

TEST(Numerr, EveryCodeHasItsMessage)
{
    const struct {
        int code;
        const char* message;
    } cases[] = {
        {1, "domain"},
        {2, "singularity"},
        {3, "overflow"},
        {4, "underflow"},
        {5, "total loss of precision"},
        {6, "partial loss of precision"},
        {0, "unknown"},
        {7, "unknown"},
        {-1, "unknown"},
        {32767, "unknown"},
    };
    // Codes 1 to 6 have their own words; 0, 7, a negative code and 32767 all fall to "unknown".
    for (const auto& c : cases)
        EXPECT_EQ(report("x", c.code), std::string("\nx ") + c.message + " error\n") << "code " << c.code;
}

}  // namespace
