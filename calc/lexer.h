// The lexer: turns the current line into tokens, each a reference to a
// symbol row (operator, built-in, variable, or a pool row for a literal).
#pragma once

#include "symbols.h"

// The next token of the current statement, fetching a line when the current
// one is used up. Unusable input comes back as a row flagged SYM_UNKNOWN.
symbol& next_token();

// True once a statement has had more distinct literals than the constant
// pool holds (the lexer has said so); the statement cannot be evaluated.
bool constant_pool_overflowed();

// Releases the literal pools and the error row for the next statement.
void release_pools();
