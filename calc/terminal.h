// Standard input as the reader sees it. At a terminal: non-canonical mode
// without the terminal's own echo (the reader echoes and edits), arrow keys
// decoded, Ctrl-C and Ctrl-D as keys, and the terminal's settings restored
// on every way out, fatal signals included.
#pragma once

#include "keys.h"

// Takes the terminal when standard input is one and installs the signal
// handlers; returns the input source for the reader either way.
input_source terminal_begin();
// Gives the terminal back as it was found.
void terminal_end();
// Around a shell command: the terminal in its own mode, then taken again.
void terminal_suspend();
void terminal_resume();
