// What a source of standard input hands the line reader: a character
// (0..255) or one of the keys below, which are not characters.
#pragma once

constexpr int LINE_SIZE = 128;  // an input line holds at most 127 characters and its terminator

constexpr int KEY_END = -1;        // end of input
constexpr int KEY_CTRL_D = -6;     // Ctrl-D at a terminal: the end, typed at the start of a line
constexpr int KEY_INTERRUPT = -2;  // Ctrl-C while waiting for a key
constexpr int KEY_UP = -3;         // recall the previous line of the history
constexpr int KEY_DOWN = -4;       // recall the next line of the history
constexpr int KEY_IGNORED = -5;    // an escape sequence that means nothing here

// Where the reader takes standard input from. At an interactive source a
// too-long line keeps its tail as the next line; elsewhere it is dropped
// whole, so that no fragment of it runs as a statement.
struct input_source {
    int (*next_key)();
    bool interactive;
};
