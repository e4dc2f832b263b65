// Session-wide settings and the reset that starts a session afresh.

#include "session.h"

#include "history.h"
#include "reader.h"
#include "symbols.h"

std::int16_t digits_setting = DEFAULT_DIGITS;
volatile std::sig_atomic_t interrupt_requested = 0;
bool sandboxed = false;

void poll_interrupt()
{
    if (interrupt_requested) {
        interrupt_requested = 0;
        throw statement_interrupted{};
    }
}

void session_reset()
{
    clear_variables();
    digits_setting = DEFAULT_DIGITS;
    interrupt_requested = 0;
    reader_reset();
    history_clear();
}
