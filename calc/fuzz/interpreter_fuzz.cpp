// libFuzzer target: any bytes as the calculator's standard input, in a
// fresh session each time. The interpreter must neither crash, hang, nor
// trip a sanitizer, whatever the lines. take, save and system are sandboxed,
// so nothing touches the file system or runs a command.
//
// The first byte also chooses the source: odd for a terminal, where the bytes
// 0x1c to 0x1f stand for Up, Down, Ctrl-C and Ctrl-D. A session that has
// used its CPU budget is interrupted as Ctrl-C would interrupt it, and its
// input ends, so that "em 30000" of a slow line cannot look like a hang.

#include <sys/time.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "evaluator.h"
#include "reader.h"
#include "session.h"

namespace {

const std::uint8_t* input;
std::size_t input_size;
std::size_t next;
volatile std::sig_atomic_t budget_used = 0;

constexpr long BUDGET_MICROSECONDS = 500000;

int input_byte()
{
    if (budget_used || next == input_size)
        return KEY_END;
    return input[next++];
}

int input_key()
{
    int c = input_byte();
    switch (c) {
    case 0x1c:
        return KEY_UP;
    case 0x1d:
        return KEY_DOWN;
    case 0x1e:
        interrupt_requested = 1;
        return KEY_INTERRUPT;
    case 0x1f:
        return KEY_CTRL_D;
    default:
        return c;
    }
}

void on_budget_used(int)
{
    budget_used = 1;
    interrupt_requested = 1;
}

void set_budget(long microseconds)
{
    struct itimerval timer = {};
    timer.it_value.tv_usec = microseconds;
    setitimer(ITIMER_VIRTUAL, &timer, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // What the calculator prints is of no interest here.
    if (!std::freopen("/dev/null", "w", stdout))
        return 1;
    sandboxed = true;
    struct sigaction action = {};
    action.sa_handler = on_budget_used;
    sigaction(SIGVTALRM, &action, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    session_reset();
    budget_used = 0;
    input = data;
    input_size = size;
    next = 0;
    if (data[0] & 1)
        set_input_source({input_key, true});
    else
        set_input_source({input_byte, false});
    set_budget(BUDGET_MICROSECONDS);
    run_session();
    set_budget(0);
    reader_close();
    return 0;
}
