// Session-wide settings and the interrupt request.

#include "session.h"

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
