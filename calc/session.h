// What lives across statements and how a run of the interpreter ends: the
// settings and the interrupt flag.
#pragma once

#include <csignal>
#include <cstdint>

// Thrown by `exit` and at the end of standard input; run_session returns.
struct session_end {};
// Thrown when an interrupt abandons the statement being evaluated.
struct statement_interrupted {};

// Digits after the point in printed values.
constexpr std::int16_t DEFAULT_DIGITS = 70;
extern std::int16_t digits_setting;

// Set by the SIGINT handler only; polled between steps of the evaluation,
// between macro runs and while command files are read.
extern volatile std::sig_atomic_t interrupt_requested;
// Throws statement_interrupted (and clears the request) when one is pending.
void poll_interrupt();

// With the sandbox on, take and save open no file and system runs nothing:
// the interpreter then touches neither the file system nor the shell.
extern bool sandboxed;
