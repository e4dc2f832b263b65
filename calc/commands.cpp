// Handlers of the interpreter's own built-ins.

#include "commands.h"

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "complex/qcomplex.h"
#include "func/qfunc.h"
#include "reader.h"
#include "session.h"
#include "terminal.h"

namespace {

// The count that `digits` and `em` take from their argument: the real part
// truncated toward zero to an integer whose low 16 bits, read as a signed
// number, are the count (so 65536 counts as 0).
int count_of(const qword* x)
{
    double d = std::trunc(qtod(x));
    if (!std::isfinite(d))
        return 0;
    double low = std::fmod(d, 65536.0);  // exact
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::int32_t>(low)));
}

// Standard output, and the transcript too.
__attribute__((format(printf, 1, 2))) void both(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::va_list copy;
    va_copy(copy, args);
    std::vprintf(format, args);
    transcript_vprintf(format, copy);
    va_end(copy);
    va_end(args);
}

void dump_words(const qword* q)
{
    for (int k = 0; k < NQ; ++k) {
        both("0x%04x,", q[k]);
        if (k % 8 == 7)
            both("\n");
    }
}

// Like printf's "%.16e", with the exponent's sign and three digits.
void print_double(double d)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.16e", d);
    char* e = std::strchr(text, 'e');
    if (e != nullptr) {
        int exponent = std::atoi(e + 1);
        std::snprintf(e, sizeof text - static_cast<std::size_t>(e - text), "e%c%03d",
                      exponent < 0 ? '-' : '+', std::abs(exponent));
    }
    both("\n printf: %s\n", text);
}

// The words of one qnumber, of its double and 113-bit forms, and of both
// forms converted back.
void show_qbits(const qword* q)
{
    qwork work;
    qmovx(q, work);
    dump_words(work);
    both("\n");

    qword d[4];
    qtoe(q, d);
    both("qtoe: ");
    for (qword word : d) {
        std::printf("%04x ", word);
        transcript_printf("0x%04x,", word);
    }
    double value;
    std::memcpy(&value, d, sizeof value);
    print_double(value);

    qnumber back;
    etoq(d, back);
    both("etoq:\n");
    dump_words(back);
    std::printf("\n");

    qword e[8];
    qtoe113(q, e);
    both("qtoe113: ");
    for (qword word : e)
        both("%04x,", word);
    e113toq(e, back);
    both("\ne113toq:\n");
    dump_words(back);
    both("\n");
}

}  // namespace

void print_help_screen()
{
    std::printf("\n\nxpcalc: complex calculator with 336-bit (about 101-digit) parts\n");
    std::printf("\nFunctions:\n");
    list_symbols(function_table);
    std::printf("\nVariables:\n");
    list_symbols(variable_table);
    std::printf("\nOperators:\n");
    list_symbols(listed_operators);
    std::printf("\n");
}

void list_functions(qword* const*)
{
    list_symbols(function_table);
    std::printf("\n");
}

void help(qword* const*) { print_help_screen(); }

void hex(qword* const* position)
{
    double d = qtod(position[0]);
    if (!(std::fabs(d) < 2147483648.0)) {
        std::printf("hex: too large\n");
        return;
    }
    auto n = static_cast<std::int32_t>(d);
    auto pattern = static_cast<unsigned long>(static_cast<std::uint32_t>(n));
    std::printf("0%lo  0x%lx  %ld.\n", pattern, pattern, static_cast<long>(n));
}

void bits(qword* const* position)
{
    show_qbits(position[0]);
    show_qbits(position[0] + NQ);
}

void digits(qword* const* position)
{
    int n = count_of(position[0]);
    digits_setting = static_cast<std::int16_t>(n > 0 ? n : DEFAULT_DIGITS);
}

void dm(qword* const*) { define_macro(); }

void tm(qword* const*) { type_macro(); }

void em(qword* const* position)
{
    int n = count_of(position[0]);
    repeat_macro(n > 0 ? n : 1);
}

void exit_session(qword* const*) { throw session_end{}; }

void cmplx(qword* const* position)
{
    qmov(position[0], position[2]);
    qmov(position[1], position[2] + NQ);
}

void re(qword* const* position)
{
    qmov(position[0], position[1]);
    qclear(position[1] + NQ);
}

void im(qword* const* position)
{
    qmov(position[0] + NQ, position[1]);
    qclear(position[1] + NQ);
}

void arg(qword* const* position)
{
    qatan2(position[0] + NQ, position[0], position[1]);
    qclear(position[1] + NQ);
}

void abs_value(qword* const* position)
{
    qcabs(position[0], position[1]);
    qclear(position[1] + NQ);
}

void conj(qword* const* position)
{
    qcmov(position[0], position[1]);
    if (position[1][NQ + 1] != 0)
        qneg(position[1] + NQ);
}

void system_command(const char* text)
{
    // The first character is the blank after the command's name.
    const char* command = text[0] != '\0' ? text + 1 : text;
    bool blank = std::strspn(command, " ") == std::strlen(command);
    if (!sandboxed && !blank) {
        std::fflush(stdout);
        terminal_suspend();
        int status = std::system(command);
        (void)status;  // what the command does is its own affair
        terminal_resume();
    }
    list_symbols(function_table);
    std::printf("\n");
}
