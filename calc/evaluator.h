// The statement loop: an operator-precedence evaluator over the tokens of
// the lexer, printing each statement's value or its numbered error.
#pragma once

// Evaluates statements until `exit` or the end of standard input; prints
// the help screen first.
void run_session();

// Everything back to start-up: variables zero, default digits, no command
// file, no transcript, empty macro, no history, a fresh input line.
void session_reset();

// Evaluates one statement: tokens up to the end of the line or ";".
// Returns after its value, its error or its line command.
void run_statement();
