// The operator and variable tables and the listing of a table's names.

#include "symbols.h"

#include <cstdio>
#include <cstring>

// Order matters: BOL and EOL sit at 0 and 1, the unary minus at 2 starts the listed rows, and the
// eight rows from "," to ")" follow it for single_char_operators. The empty-named row ends every
// scan.
symbol operator_table[] = {
    {.name = "BOL", .flags = SYM_OPERATOR | OP_BOL, .precedence = 0},
    {.name = "EOL", .flags = SYM_OPERATOR | OP_EOL, .precedence = 0},
    {.name = "-", .flags = SYM_OPERATOR | OP_NEG, .precedence = 8},
    {.name = ",", .flags = SYM_OPERATOR | OP_COMMA, .precedence = 1},
    {.name = "=", .flags = SYM_OPERATOR | OP_ASSIGN, .precedence = 2},
    {.name = "+", .flags = SYM_OPERATOR | OP_ADD, .precedence = 6},
    {.name = "-", .flags = SYM_OPERATOR | OP_SUB, .precedence = 6},
    {.name = "*", .flags = SYM_OPERATOR | OP_MUL, .precedence = 7},
    {.name = "/", .flags = SYM_OPERATOR | OP_DIV, .precedence = 7},
    {.name = "(", .flags = SYM_OPERATOR | OP_LPAREN, .precedence = 11},
    {.name = ")", .flags = SYM_OPERATOR | OP_RPAREN, .precedence = 11},
    {.name = "", .flags = SYM_UNKNOWN},
};
symbol& bol_row = operator_table[0];
symbol& eol_row = operator_table[1];
symbol& unary_minus_row = operator_table[2];
// Both pointers index fixed positions, so adding a row before ")" shifts them. Since the unary
// minus precedes the binary "-", lookup of "-" over the whole table returns the unary row.
symbol* const listed_operators = &operator_table[2];
symbol* const single_char_operators = &operator_table[3];

namespace {

constexpr int VARIABLES = 27;
qcomplex variable_values[VARIABLES];

constexpr symbol variable(const char* name, int k)
{
    return {.name = name, .flags = SYM_VARIABLE | 1, .value = variable_values[k]};
}

}  // namespace

// Each row's index k ties it to its storage, and pi_value and i_value depend on "pi" and "i"
// staying at 25 and 26. The end row at index VARIABLES is unknown_row.
symbol variable_table[] = {
    variable("a", 0),   variable("b", 1),   variable("c", 2),   variable("d", 3),
    variable("e", 4),   variable("f", 5),   variable("g", 6),   variable("h", 7),
    variable("j", 8),   variable("k", 9),   variable("l", 10),  variable("m", 11),
    variable("n", 12),  variable("o", 13),  variable("p", 14),  variable("q", 15),
    variable("r", 16),  variable("s", 17),  variable("t", 18),  variable("u", 19),
    variable("v", 20),  variable("w", 21),  variable("x", 22),  variable("y", 23),
    variable("z", 24),  variable("pi", 25), variable("i", 26),
    {.name = "", .flags = SYM_UNKNOWN},
};
symbol& unknown_row = variable_table[VARIABLES];
qword* const pi_value = variable_values[25];
qword* const i_value = variable_values[26];

// This is a linear scan that stops at the first empty name, so the end row never matches. With
// duplicate names, the first row wins.
symbol* lookup(symbol* table, const char* name)
{
    for (symbol* row = table; row->name[0] != '\0'; ++row)
        if (std::strcmp(row->name, name) == 0)
            return row;
    return nullptr;
}

// Each name takes its length plus one space. For example, at column 70 the name "pi" brings it to
// 73, so a newline is printed and column restarts at 3. No final newline is printed.
void list_symbols(const symbol* table)
{
    // A name that would pass column 72 starts a new line.
    int column = 0;
    for (const symbol* row = table; row->name[0] != '\0'; ++row) {
        int width = static_cast<int>(std::strlen(row->name)) + 1;
        column += width;
        if (column > 72) {
            std::printf("\n");
            column = width;
        }
        std::printf("%s ", row->name);
    }
}

void clear_variables()
{
    // This zeroes every word of all 27 values, including pi and i.
    for (auto& value : variable_values)
        for (qword& word : value)
            word = 0;
}
