// The function table: every built-in of the calculator, in the order that
// the help screen lists them, bound to its handler.
//
// Calling convention. A value built-in's row names its handler and the
// number of arguments it reads (`arguments`). The evaluator calls it only
// with exactly that many (one for a built-in that reads none: "help" and
// "help()" pass the accumulator); a call with more raises error 16 and one
// with fewer prints "Usage: " and the row's `usage` instead of calling. The
// handler receives position[0 .. arguments-1], the arguments in the order
// written, and position[arguments], the result, which is the same object as
// position[0]: read the first argument before writing the result. A handler
// that writes no result leaves the value as it was. A function on a qnumber
// (floor, fac) works on the real part and leaves the imaginary part.
//
// A line command's row names a handler that takes the text after its name.
//
// Rebinding a row is a one-line change: give it another handler.

#include "commands.h"
#include "complex/qcomplex.h"
#include "func/qfunc.h"
#include "reader.h"
#include "symbols.h"

namespace {

template <void (*F)(const qword*, qword*)>
void unary(qword* const* position)
{
    F(position[0], position[1]);
}

template <void (*F)(const qword*, const qword*, qword*)>
void binary(qword* const* position)
{
    F(position[0], position[1], position[2]);
}

template <void (*F)(const qword*, const qword*, const qword*, qword*)>
void ternary(qword* const* position)
{
    F(position[0], position[1], position[2], position[3]);
}

// polylog(n, x): the order is the low 16 bits of the integer part of the
// real part of n (truncated toward zero), read as a signed value; the
// fraction and the imaginary part of n are ignored.
void polylog(qword* const* position)
{
    std::int32_t whole = 0;
    qnumber fraction;
    qintfrac(position[0], &whole, fraction);
    const auto order = static_cast<std::int16_t>(static_cast<std::uint16_t>(whole & 0xFFFF));
    qpolylog(order, position[1], position[2]);
}

}  // namespace

symbol function_table[] = {
    {.name = "h", .flags = SYM_BUILTIN, .handler = list_functions},
    {.name = "help", .flags = SYM_BUILTIN, .handler = help},
    {.name = "hex", .flags = SYM_BUILTIN, .handler = hex, .arguments = 1},
    {.name = "cmplx", .flags = SYM_BUILTIN, .handler = cmplx, .arguments = 2,
     .usage = "c = cmplx(r1,r2) creates r1 + r2 i"},
    {.name = "re", .flags = SYM_BUILTIN, .handler = re, .arguments = 1},
    {.name = "im", .flags = SYM_BUILTIN, .handler = im, .arguments = 1},
    {.name = "arg", .flags = SYM_BUILTIN, .handler = arg, .arguments = 1},
    {.name = "abs", .flags = SYM_BUILTIN, .handler = abs_value, .arguments = 1},
    {.name = "conj", .flags = SYM_BUILTIN, .handler = conj, .arguments = 1},
    {.name = "acos", .flags = SYM_BUILTIN, .handler = unary<qcacos>, .arguments = 1},
    {.name = "asin", .flags = SYM_BUILTIN, .handler = unary<qcasin>, .arguments = 1},
    {.name = "atan", .flags = SYM_BUILTIN, .handler = unary<qcatan>, .arguments = 1},
    {.name = "cos", .flags = SYM_BUILTIN, .handler = unary<qccos>, .arguments = 1},
    {.name = "cot", .flags = SYM_BUILTIN, .handler = unary<qccot>, .arguments = 1},
    {.name = "exp", .flags = SYM_BUILTIN, .handler = unary<qcexp>, .arguments = 1},
    {.name = "floor", .flags = SYM_BUILTIN, .handler = unary<qfloor>, .arguments = 1},
    {.name = "fac", .flags = SYM_BUILTIN, .handler = unary<qfac>, .arguments = 1},
    {.name = "gamma", .flags = SYM_BUILTIN, .handler = unary<qcgamma>, .arguments = 1},
    {.name = "lgamma", .flags = SYM_BUILTIN, .handler = unary<qlgam>, .arguments = 1},
    {.name = "confhyp", .flags = SYM_BUILTIN, .handler = ternary<qconfhyp>, .arguments = 3,
     .usage = "confhyp(a,b,x)"},
    {.name = "erf", .flags = SYM_BUILTIN, .handler = unary<qcerf>, .arguments = 1},
    {.name = "erfw", .flags = SYM_BUILTIN, .handler = unary<qcerfw>, .arguments = 1},
    {.name = "log", .flags = SYM_BUILTIN, .handler = unary<qclog>, .arguments = 1},
    {.name = "pow", .flags = SYM_BUILTIN, .handler = binary<qcpow>, .arguments = 2,
     .usage = "pow(x,y)"},
    {.name = "sin", .flags = SYM_BUILTIN, .handler = unary<qcsin>, .arguments = 1},
    {.name = "sqrt", .flags = SYM_BUILTIN, .handler = unary<qcsqrt>, .arguments = 1},
    {.name = "tan", .flags = SYM_BUILTIN, .handler = unary<qctan>, .arguments = 1},
    {.name = "polylog", .flags = SYM_BUILTIN, .handler = polylog, .arguments = 2,
     .usage = "polylog(n,x)"},
    {.name = "bits", .flags = SYM_BUILTIN, .handler = bits, .arguments = 1},
    {.name = "digits", .flags = SYM_BUILTIN, .handler = digits, .arguments = 1},
    {.name = "dm", .flags = SYM_BUILTIN, .handler = dm},
    {.name = "tm", .flags = SYM_BUILTIN, .handler = tm},
    {.name = "em", .flags = SYM_BUILTIN, .handler = em, .arguments = 1},
    {.name = "take", .flags = SYM_LINE_BUILTIN, .command = take},
    {.name = "save", .flags = SYM_LINE_BUILTIN, .command = save},
    {.name = "system", .flags = SYM_LINE_BUILTIN, .command = system_command},
    {.name = "exit", .flags = SYM_BUILTIN, .handler = exit_session},
    {.name = "", .flags = SYM_BUILTIN},
};
