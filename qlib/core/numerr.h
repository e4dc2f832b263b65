// The one error reporter of both programs.
#pragma once

// Prints "\n<name> <message> error\n" on standard output and returns 0.
// Codes: 1 domain, 2 singularity, 3 overflow, 4 underflow,
// 5 total loss of precision, 6 partial loss of precision; any other code
// prints "unknown".
int numerr(const char* name, int code);
