// Tokens from the line buffer: blanks skipped, unary minus told from binary,
// literals converted and entered into the pools, names looked up.

#include "lexer.h"

#include <cstdio>
#include <cstring>

#include "core/qnumber.h"
#include "reader.h"

namespace {

constexpr int CONSTANT_POOL = 10;
constexpr int STRING_POOL = 4;
constexpr int STRING_SIZE = 40;  // at most 38 characters and the terminator
constexpr int NAME_LETTERS = 39;

qcomplex constant_values[CONSTANT_POOL];
symbol constant_pool[CONSTANT_POOL];
char string_text[STRING_POOL][STRING_SIZE];
symbol string_pool[STRING_POOL];
symbol error_row = {.name = "", .flags = SYM_VARIABLE | SYM_STRING};

bool expect_operand = false;
bool line_used_up = true;  // the next token needs a new line
bool pool_overflow = false;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_line_end(char c) { return c == '\n' || c == '\0' || c == '\r'; }

// A failure of the lexer: the rest of the line is dropped.
symbol& fail(symbol& row)
{
    line_used_up = true;
    expect_operand = false;
    return row;
}

symbol& report(const char* message)
{
    std::printf("%s", message);
    error_row.flags |= SYM_UNKNOWN;
    return fail(error_row);
}

// Equal literals of one statement share a row of the pool.
symbol& enter_constant(const qword* value)
{
    for (symbol& row : constant_pool) {
        if (row.flags & SYM_INUSE) {
            if (qcmp(row.value, value) == 0)
                return row;
            continue;
        }
        row.flags = SYM_CONSTANT | SYM_INUSE;
        qmov(value, row.value);
        qclear(row.value + NQ);
        return row;
    }
    std::printf("no room for constant\n");
    pool_overflow = true;
    return constant_pool[0];
}

// Copies the longest run of characters accepted by `accept` to `out`.
template <typename Accept>
void copy_run(const char*& s, char*& out, Accept accept)
{
    while (accept(*s))
        *out++ = *s++;
}

// Octal digits after a leading 0, accumulated in full precision: exact up to
// 112 digits (336 bits); each digit past those is added with one rounding.
void scan_octal(const char*& s, qword* value)
{
    static const std::int32_t eight = 8;
    qnumber base, digit;
    ltoq(&eight, base);
    qclear(value);
    while (*s >= '0' && *s <= '7') {
        std::int32_t d = *s++ - '0';
        ltoq(&d, digit);
        qmul(base, value, value);
        qadd(digit, value, value);
    }
}

// A numeric literal starting at s (a digit or a point); nullptr after the
// hexadecimal form's missing exponent has been reported. The literal is read
// whole: a line can hold a constant of more digits than a qnumber keeps.
symbol* scan_number(const char*& s)
{
    qnumber value;
    bool hex = s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    if (s[0] == '0' && s[1] != '.' && !hex) {
        ++s;
        scan_octal(s, value);
        return &enter_constant(value);
    }
    char text[LINE_SIZE + 2];
    char* out = text;
    if (hex) {
        *out++ = *s++;
        *out++ = *s++;
        copy_run(s, out, [](char c) { return is_hex_digit(c) || c == '.'; });
        if (*s != 'p' && *s != 'P') {
            std::printf("0x requires p exponent field.\n");
            return nullptr;
        }
    } else {
        if (*s == '0')
            ++s;  // "0.5": the literal starts at the point
        copy_run(s, out, [](char c) { return is_digit(c) || c == '.'; });
    }
    if (hex || *s == 'e' || *s == 'E') {
        *out++ = *s++;
        if (*s == '+' || *s == '-')
            *out++ = *s++;
        copy_run(s, out, is_digit);
    }
    *out++ = ' ';
    *out = '\0';
    asctoq(text, value);
    return &enter_constant(value);
}

symbol& scan_string(const char*& s)
{
    symbol* row = nullptr;
    for (symbol& candidate : string_pool)
        if (!(candidate.flags & SYM_INUSE)) {
            row = &candidate;
            break;
        }
    if (row == nullptr)
        return report("No room for string\n");
    row->flags |= SYM_INUSE;
    char* text = string_text[row - string_pool];
    ++s;
    for (int count = 0; count < STRING_SIZE - 1; ++count) {
        char c = *s;
        text[count] = c;
        if (is_line_end(c))
            break;
        ++s;
        if (c == '"') {
            text[count] = '\0';
            expect_operand = false;
            return *row;
        }
    }
    return report("Missing string terminator\n");
}

symbol& scan_name(const char*& s)
{
    char name[NAME_LETTERS + 1];
    int length = 0;
    for (; is_letter(s[length]); ++length)
        if (length < NAME_LETTERS)
            name[length] = static_cast<char>(s[length] | 0x20);
    if (length > NAME_LETTERS)
        return fail(unknown_row);
    name[length] = '\0';
    s += length;
    if (symbol* row = lookup(function_table, name)) {
        expect_operand = true;
        return *row;
    }
    if (symbol* row = lookup(variable_table, name)) {
        expect_operand = false;
        return *row;
    }
    return fail(unknown_row);
}

symbol& scan(const char*& s)
{
    while (*s == ' ')
        ++s;
    if (expect_operand) {
        if (*s == '-') {
            ++s;
            return unary_minus_row;
        }
        if (*s == '+') {
            ++s;
            return scan(s);
        }
    }
    if (is_line_end(*s)) {
        line_used_up = true;
        expect_operand = false;
        return eol_row;
    }
    if (*s == ';') {
        // The next statement starts as a line does: "a = 1; -a" negates a.
        ++s;
        expect_operand = true;
        return eol_row;
    }
    if (is_digit(*s) || *s == '.') {
        symbol* row = scan_number(s);
        if (row == nullptr) {
            error_row.flags |= SYM_UNKNOWN;
            return fail(error_row);
        }
        expect_operand = false;
        return *row;
    }
    for (int k = 0; k < SINGLE_CHAR_OPERATORS; ++k) {
        symbol& row = single_char_operators[k];
        if (*s == row.name[0]) {
            ++s;
            expect_operand = opcode(row) != OP_RPAREN;
            return row;
        }
    }
    if (*s == '"')
        return scan_string(s);
    return scan_name(s);
}

// Rows of the pools start released; their storage is fixed for the run.
struct pool_setup {
    pool_setup()
    {
        for (int k = 0; k < CONSTANT_POOL; ++k)
            constant_pool[k] = {.name = "", .flags = SYM_CONSTANT, .value = constant_values[k]};
        for (int k = 0; k < STRING_POOL; ++k)
            string_pool[k] = {.name = string_text[k], .flags = SYM_VARIABLE | SYM_STRING};
    }
} setup;

}  // namespace

symbol& next_token()
{
    if (scan_pos == 0) {
        fetch_line();
        expect_operand = true;
    }
    const char* s = line_buffer + scan_pos;
    line_used_up = false;
    symbol& token = scan(s);
    scan_pos = line_used_up ? 0 : static_cast<int>(s - line_buffer);
    return token;
}

bool constant_pool_overflowed() { return pool_overflow; }

void release_pools()
{
    for (symbol& row : constant_pool)
        row.flags = SYM_CONSTANT;
    for (symbol& row : string_pool)
        row.flags = SYM_VARIABLE | SYM_STRING;
    error_row.flags = SYM_VARIABLE | SYM_STRING;
    pool_overflow = false;
}
