// Line input: the one reader of every line (keyboard, pipe, command file or
// macro), with its echo and editing, the stack of command files, the macro
// and the transcript. The reader deals in characters only.
#pragma once

#include <cstdarg>

#include "keys.h"

constexpr int TAKE_DEPTH = 10;  // command files open at once

// The current line and the lexer's position in it; position 0 means that the
// next token needs a new line first.
extern char line_buffer[LINE_SIZE];
extern int scan_pos;

// Standard input comes from here (the terminal module's reader, or a test's).
void set_input_source(input_source source);

// Reads one line into `buffer` (LINE_SIZE characters) from the innermost
// command file or from standard input, echoing it when `echo` is set, and
// writes it to the transcript. Throws session_end at the end of standard
// input and statement_interrupted on an interrupt while a command file is read.
void read_line(char* buffer, bool echo);

// Brings the next line into line_buffer: the macro when a run is pending,
// otherwise a line read after the prompt "* " (when no command file is open).
void fetch_line();

// Drops the rest of the current line and cancels pending macro runs.
void reset_line();

// Closes every open command file: input comes from standard input again.
void abandon_take_files();

// The macro: `dm` reads its line, `tm` prints it, `em` asks for n runs.
void define_macro();
void type_macro();
void repeat_macro(int n);

// Line commands: run a command file; open the transcript.
void take(const char* text);
void save(const char* text);

// Writes to the transcript when one is open.
void transcript_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void transcript_vprintf(const char* format, std::va_list args);

// Closes the transcript and the command files (the way out of a session).
void reader_close();
// reader_close, and the macro, its runs, the current line and the history
// emptied.
void reader_reset();
