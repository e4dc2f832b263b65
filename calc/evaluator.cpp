// Operator-precedence evaluation with three parallel stacks (operands,
// operators, effective precedences), one accumulator, four temps for parked
// intermediate values and six argument slots for built-in calls.
//
// A parenthesis raises the effective precedence of everything inside it by
// PAREN_BIAS, more than the spread of all base precedences, so parentheses
// never reach the stacks. An arriving operator reduces while the operator on
// top has an effective precedence at least its own (left-associative);
// "=", unary minus and calls are pushed without reducing (right-grouping).

#include "evaluator.h"

#include <cstdint>
#include <cstdio>

#include "commands.h"
#include "complex/qcomplex.h"
#include "func/qfunc.h"
#include "lexer.h"
#include "reader.h"
#include "session.h"
#include "symbols.h"

namespace {

constexpr std::int16_t PAREN_BIAS = 11;
constexpr std::int32_t CALL_PRECEDENCE = 9;
constexpr int STACK_DEPTH = 20;  // operands, operators, precedences
constexpr int CALL_DEPTH = 5;    // built-in calls collecting arguments
constexpr int ARGUMENT_SLOTS = 6;
constexpr int TEMPS = 4;

constexpr int TOO_COMPLEX = 19;
const char* const error_messages[] = {
    "?",
    "Unkown symbol",
    "Expression ends in illegal operator",
    "Precede ( by operator",
    ")( is illegal",
    "Unmatched )",
    "Missing )",
    "Illegal left hand side",
    "Missing symbol",
    "Must assign to a variable",
    "Divide by zero",
    "Missing symbol",
    "Missing operator",
    "Precede quantity by operator",
    "Quantity preceded by )",
    "Function syntax",
    "Too many function args",
    "No more temps",
    "Arg list",
    "Expression too complex",
};

// Thrown to abandon the statement with a numbered error.
struct statement_error {
    int code;
};

[[noreturn]] void fail(int code) { throw statement_error{code}; }

qcomplex temp_values[TEMPS];
symbol temps[TEMPS] = {
    {.name = "", .flags = SYM_VARIABLE | SYM_TEMP, .value = temp_values[0]},
    {.name = "", .flags = SYM_VARIABLE | SYM_TEMP, .value = temp_values[1]},
    {.name = "", .flags = SYM_VARIABLE | SYM_TEMP, .value = temp_values[2]},
    {.name = "", .flags = SYM_VARIABLE | SYM_TEMP, .value = temp_values[3]},
};

// The state of one statement, reset before each.
qcomplex acc;
bool loaded;  // acc holds a value that is not also on the operand stack
symbol* operands[STACK_DEPTH];
int noperands;
std::uint16_t operators[STACK_DEPTH];
std::int32_t precedences[STACK_DEPTH];
int noperators;
std::int16_t bias;
std::uint16_t token_count;  // operators and built-ins since the start, "(" or ","
int argument_counts[CALL_DEPTH];
int ncalls;
qcomplex slots[ARGUMENT_SLOTS];
int nslots;

void begin_statement()
{
    qcmov(qczero, acc);
    loaded = false;
    ncalls = 0;
    nslots = 0;
    release_pools();
    for (symbol& temp : temps)
        temp.flags = SYM_VARIABLE | SYM_TEMP;
    bias = 0;
    token_count = 0;
    noperands = 0;
    operators[0] = OP_BOL;
    precedences[0] = bol_row.precedence;
    noperators = 1;
    qcmov(qczero, pi_value);
    qmov(qpi, pi_value);
    qcmov(qczero, i_value);
    qmov(qone, i_value + NQ);
}

bool is_builtin(const symbol& row) { return (row.flags & SYM_FUNCTION) != 0; }
bool is_operator(const symbol& row) { return (row.flags & SYM_OPERATOR) != 0; }
bool is_row(const symbol& row, std::uint16_t code)
{
    return is_operator(row) && !is_builtin(row) && opcode(row) == code;
}

// A row's value as an operand: built-ins and strings count as zero.
const qword* value_of(const symbol& row)
{
    return row.value != nullptr ? row.value : qczero;
}

void push_operand(symbol& row)
{
    if (noperands == STACK_DEPTH)
        fail(TOO_COMPLEX);
    operands[noperands++] = &row;
}

void push_operator(std::uint16_t code, std::int32_t precedence)
{
    if (noperators == STACK_DEPTH)
        fail(TOO_COMPLEX);
    operators[noperators] = code;
    precedences[noperators++] = precedence;
}

void print_value()
{
    char text[112];
    qtoasc(acc, text, digits_setting);
    std::printf("%s\n", text);
    qtoasc(acc + NQ, text, digits_setting);
    if (acc[NQ] == 0)
        text[0] = '+';
    std::printf("%si\n", text);
    transcript_printf("%s\n", text);
}

// Calls a value built-in. It reads `arguments` arguments and writes its
// result over the first; a call with fewer shows the built-in's usage and
// leaves the accumulator as it is.
void call(const symbol& function, int commas)
{
    int given = commas + 1;  // "f" and "f()" pass the accumulator as one argument
    int wanted = function.arguments > 0 ? function.arguments : 1;
    if (given > wanted)
        fail(16);
    nslots -= commas;
    if (given < function.arguments) {
        std::printf("Usage: %s\n", function.usage);
        return;
    }
    qword* position[ARGUMENT_SLOTS + 2];
    position[0] = acc;
    for (int k = 0; k < commas; ++k)
        position[1 + k] = slots[nslots + k];
    position[given] = acc;
    function.handler(position);
    poll_interrupt();
}

// One reduction of the operator on top of the stack against operand B.
void apply(std::uint16_t code, symbol& b)
{
    const qword* bv = value_of(b);
    switch (code) {
    case OP_ADD:
        qcadd(acc, bv, acc);
        break;
    case OP_SUB:
        qcsub(acc, bv, acc);
        break;
    case OP_MUL:
        qcmul(acc, bv, acc);
        break;
    case OP_DIV:
        if (acc[1] == 0 && acc[NQ + 1] == 0)
            fail(10);
        qcdiv(acc, bv, acc);
        break;
    case OP_ASSIGN:
        if ((b.flags & SYM_TEMP) || !(b.flags & SYM_VARIABLE) || (b.flags & SYM_STRING))
            fail(9);
        qcmov(acc, b.value);
        break;
    case OP_COMMA:
        if (ncalls == 0)
            fail(18);
        if (nslots == ARGUMENT_SLOTS)
            fail(TOO_COMPLEX);
        ++argument_counts[ncalls - 1];
        qcmov(acc, slots[nslots++]);
        qcmov(bv, acc);
        break;
    case OP_CALL:
        call(b, argument_counts[--ncalls]);
        loaded = true;
        break;
    default:
        break;
    }
}

// An arriving operator: reduces what binds at least as tightly as it does
// (its base precedence plus the parenthesis bias), then parks the
// accumulator in a temp and pushes the operator. Returns true when the
// statement's value has been printed.
bool reduce(const symbol& arriving)
{
    std::int32_t p = bias + arriving.precedence;
    if (precedences[noperators - 1] < p) {
        push_operator(opcode(arriving), p);
        return false;
    }
    do {
        poll_interrupt();
        if (!loaded && noperands > 0 && !is_builtin(*operands[noperands - 1])) {
            qcmov(value_of(*operands[--noperands]), acc);
            loaded = true;
        }
        std::uint16_t code = operators[noperators - 1];
        if (code == OP_BOL) {
            print_value();
            return true;
        }
        if (code == OP_NEG) {
            qcneg(acc);
        } else {
            if (noperands == 0)
                fail(8);
            symbol& b = *operands[noperands - 1];
            apply(code, b);
            if (b.flags & SYM_TEMP)
                b.flags &= ~SYM_INUSE;
            --noperands;
        }
        if (--noperators == 0)
            fail(12);
    } while (precedences[noperators - 1] >= p);

    symbol* temp = nullptr;
    for (symbol& candidate : temps)
        if (!(candidate.flags & SYM_INUSE)) {
            temp = &candidate;
            break;
        }
    if (temp == nullptr) {
        std::printf("no more temps\n");
        fail(17);
    }
    temp->flags |= SYM_INUSE;
    qcmov(acc, temp->value);
    loaded = false;
    push_operand(*temp);
    push_operator(opcode(arriving), p);
    return false;
}

// Handles one operator token; returns true when the statement has ended.
bool operator_token(const symbol& token, const symbol& previous)
{
    std::uint16_t code = opcode(token);
    if ((code == OP_RPAREN || code == OP_EOL || code == OP_COMMA) && is_operator(previous) &&
        !is_row(previous, OP_RPAREN) && !is_row(previous, OP_LPAREN) &&
        !is_row(previous, OP_BOL) && !is_builtin(previous))
        fail(2);
    ++token_count;
    switch (code) {
    case OP_EOL:
        if (bias != 0)
            fail(6);
        return reduce(token);
    case OP_COMMA:
        token_count = 0;
        return reduce(token);
    case OP_ASSIGN:
        if (--token_count != 0)
            fail(7);
        push_operator(code, bias + token.precedence);
        return false;
    case OP_NEG:
        push_operator(code, bias + token.precedence);
        return false;
    case OP_LPAREN:
        if (!is_operator(previous))
            fail(3);
        if (is_row(previous, OP_RPAREN))
            fail(4);
        token_count = 0;
        bias += PAREN_BIAS;
        return false;
    case OP_RPAREN:
        bias -= PAREN_BIAS;
        if (bias < 0)
            fail(5);
        return false;
    default:
        return reduce(token);
    }
}

void evaluate()
{
    begin_statement();
    symbol* previous = &bol_row;
    for (symbol* token = &bol_row;; previous = token) {
        poll_interrupt();
        token = &next_token();
        if (constant_pool_overflowed())
            fail(TOO_COMPLEX);
        std::uint16_t flags = token->flags;
        if (flags & SYM_UNKNOWN)
            fail(1);
        if ((flags & SYM_FUNCTION) && (flags & SYM_LINECMD)) {
            token->command(line_buffer + scan_pos);
            reset_line();
            return;
        }
        if (flags & SYM_FUNCTION) {
            if (ncalls == CALL_DEPTH)
                fail(TOO_COMPLEX);
            argument_counts[ncalls++] = 0;
            if (!is_operator(*previous) || is_row(*previous, OP_RPAREN) || is_builtin(*previous))
                fail(15);
            ++token_count;
            push_operand(*token);
            push_operator(OP_CALL, bias + CALL_PRECEDENCE);
        } else if (flags & SYM_OPERATOR) {
            if (operator_token(*token, *previous))
                return;
        } else {
            if (!is_operator(*previous))
                fail(13);
            if (is_row(*previous, OP_RPAREN))
                fail(14);
            push_operand(*token);
        }
    }
}

}  // namespace

void run_statement()
{
    try {
        evaluate();
    } catch (const statement_error& error) {
        std::printf("%s  error %d\n", error_messages[error.code], error.code);
        transcript_printf(" error %d\n", error.code);
        reset_line();
    } catch (const statement_interrupted&) {
        std::printf("\nInterrupted\n");
        abandon_take_files();
        reset_line();
    }
}

void run_session()
{
    print_help_screen();
    try {
        for (;;)
            run_statement();
    } catch (const session_end&) {
    }
}

void session_reset()
{
    clear_variables();
    digits_setting = DEFAULT_DIGITS;
    interrupt_requested = 0;
    reader_reset();
}
