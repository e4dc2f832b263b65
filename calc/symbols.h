// The calculator's symbol rows: every token, variable and built-in is a
// symbol, and the tables below are the whole vocabulary of the language.
#pragma once

#include <cstdint>

#include "core/qnumber.h"

// Kind bits of a row's flags.
constexpr std::uint16_t SYM_OPERATOR = 0x8000;  // operator; also BOL, EOL and every built-in
constexpr std::uint16_t SYM_VARIABLE = 0x4000;  // writable storage
constexpr std::uint16_t SYM_CONSTANT = 0x2000;  // numeric literal
constexpr std::uint16_t SYM_FUNCTION = 0x1000;  // built-in
constexpr std::uint16_t SYM_UNKNOWN = 0x0800;   // not a usable token
constexpr std::uint16_t SYM_INUSE = 0x0400;     // pool row or temp allocated in this statement
constexpr std::uint16_t SYM_TEMP = 0x0200;      // evaluator temp
constexpr std::uint16_t SYM_STRING = 0x0100;    // string literal
constexpr std::uint16_t SYM_LINECMD = 0x0080;   // built-in that takes the rest of the line
constexpr std::uint16_t SYM_OPCODE = 0x000F;    // operator code of an operator row

// Operator codes (the low four flag bits of an operator row).
constexpr std::uint16_t OP_BOL = 1;
constexpr std::uint16_t OP_EOL = 2;
constexpr std::uint16_t OP_COMMA = 3;
constexpr std::uint16_t OP_ASSIGN = 4;
constexpr std::uint16_t OP_ADD = 5;
constexpr std::uint16_t OP_SUB = 6;
constexpr std::uint16_t OP_MUL = 7;
constexpr std::uint16_t OP_DIV = 8;
constexpr std::uint16_t OP_NEG = 9;
constexpr std::uint16_t OP_LPAREN = 10;
constexpr std::uint16_t OP_RPAREN = 11;
constexpr std::uint16_t OP_CALL = 0x1000;  // a pending built-in call on the operator stack

constexpr std::uint16_t SYM_BUILTIN = SYM_OPERATOR | SYM_FUNCTION;
constexpr std::uint16_t SYM_LINE_BUILTIN = SYM_BUILTIN | SYM_LINECMD;

// A value built-in's handler: position[0 .. arguments-1] are its arguments in
// the order written and position[arguments] is the result, which is the same
// object as position[0] (see builtins.cpp).
using builtin = void (*)(qword* const* position);
// A line command's handler receives the text that follows its name.
using line_command = void (*)(const char* text);

struct symbol {
    const char* name;
    std::uint16_t flags;
    std::int32_t precedence = 0;     // operator rows: base precedence
    qword* value = nullptr;          // variables, temps, constants: the row's qcomplex
    builtin handler = nullptr;       // value built-ins
    line_command command = nullptr;  // line commands
    int arguments = 0;               // value built-ins: the arguments the handler reads
    const char* usage = nullptr;     // value built-ins: shown when arguments are missing
};

inline std::uint16_t opcode(const symbol& row) { return row.flags & SYM_OPCODE; }

// Operator table: BOL and EOL first, then the rows that the help screen lists
// from the unary minus on, then an empty-named end row.
extern symbol operator_table[];
extern symbol& bol_row;
extern symbol& eol_row;
extern symbol& unary_minus_row;
extern symbol* const listed_operators;  // from the unary minus on
extern symbol* const single_char_operators;  // "," "=" "+" "-" "*" "/" "(" ")"
constexpr int SINGLE_CHAR_OPERATORS = 8;

// The 27 variables (a..h, j..z, pi, i), then the end row that stands for an
// unknown name.
extern symbol variable_table[];
extern symbol& unknown_row;
extern qword* const pi_value;
extern qword* const i_value;

// The built-ins, ending in an empty-named row (builtins.cpp).
extern symbol function_table[];

// The row of `table` named `name`, or nullptr; the empty end row never matches.
symbol* lookup(symbol* table, const char* name);

// Prints the names of a table up to its end row, wrapped before column 73.
void list_symbols(const symbol* table);

// Sets every variable to zero, as at start-up.
void clear_variables();
