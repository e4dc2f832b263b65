// Standard input read with read(2): the output is flushed before every read
// so that a piped session keeps its order; at a terminal the keys are
// decoded and the terminal mode is managed.

#include "terminal.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <initializer_list>

#include "session.h"

namespace {

bool interactive = false;
bool raw_mode = false;
struct termios saved;  // as found
struct termios raw;

unsigned char buffer[4096];
int buffered = 0;
int next = 0;

constexpr int ESC = 0x1B;
constexpr int CTRL_D = 0x04;
constexpr int ESCAPE_WAIT_MS = 50;  // the rest of a key's sequence arrives together

// Waits until a key can be read; false when an interrupt comes first.
// SIGINT is held back while the request is tested, so that one arriving
// just then still ends the wait (ppoll lets it through atomically).
bool key_ready()
{
    sigset_t held, old;
    sigemptyset(&held);
    sigaddset(&held, SIGINT);
    sigprocmask(SIG_BLOCK, &held, &old);
    struct pollfd ready = {STDIN_FILENO, POLLIN, 0};
    while (!interrupt_requested && ppoll(&ready, 1, nullptr, &old) < 0 && errno == EINTR) {
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
    return !interrupt_requested;
}

// The next byte of standard input, -1 at its end, -2 when an interrupt
// arrived while waiting. With `wait_ms` >= 0, -1 also when nothing came
// within that time.
int next_byte(int wait_ms = -1)
{
    if (next == buffered) {
        std::fflush(stdout);
        if (wait_ms >= 0) {
            struct pollfd ready = {STDIN_FILENO, POLLIN, 0};
            if (poll(&ready, 1, wait_ms) <= 0)
                return -1;
        } else if (interactive && !key_ready()) {
            return -2;
        }
        ssize_t n;
        do {
            n = read(STDIN_FILENO, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR && interrupt_requested)
                return -2;
        } while (n < 0 && errno == EINTR);
        if (n <= 0)
            return -1;
        buffered = static_cast<int>(n);
        next = 0;
    }
    return buffer[next++];
}

// Pipes and files: every byte as it is.
int next_piped_key()
{
    int c = next_byte();
    return c == -1 ? KEY_END : c;
}

// After ESC: "[" or "O", parameters, and a final byte from '@' to '~'.
// Up and Down mean something; every other sequence is swallowed whole.
int escape_sequence()
{
    int c = next_byte(ESCAPE_WAIT_MS);
    if (c != '[' && c != 'O')
        return KEY_IGNORED;
    do
        c = next_byte(ESCAPE_WAIT_MS);
    while (c >= 0x20 && c < 0x40);
    if (c == 'A')
        return KEY_UP;
    if (c == 'B')
        return KEY_DOWN;
    return KEY_IGNORED;
}

// A character beyond ASCII (its UTF-8 bytes) means nothing to the
// calculator: it arrives as one '?', which the reader echoes and which starts
// no token, rather than as the low seven bits of each byte (a "π" would put
// an "O" and a line-ending NUL into the line and silently drop the rest).
int non_ascii_character()
{
    while (next < buffered && (buffer[next] & 0xC0) == 0x80)
        ++next;
    return '?';
}

int next_terminal_key()
{
    int c = next_byte();
    if (c >= 0x80)
        return non_ascii_character();
    switch (c) {
    case -1:
        return KEY_END;
    case CTRL_D:
        return KEY_CTRL_D;
    case -2:
        return KEY_INTERRUPT;
    case ESC:
        return escape_sequence();
    default:
        return c;
    }
}

void on_interrupt(int) { interrupt_requested = 1; }

// A fatal signal: the terminal as it was found, then the signal's own end.
void on_fatal(int signal)
{
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void install(int signal, void (*handler)(int), int flags)
{
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

// Ctrl-Z: the shell gets the terminal as it was found; on resuming the
// reader's mode comes back.
void on_stop(int)
{
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // stop here, not after returning
    std::raise(SIGTSTP);
    // Continued.
    install(SIGTSTP, on_stop, 0);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
}

}  // namespace

input_source terminal_begin()
{
    interactive = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (!interactive)
        return {next_piped_key, false};
    raw = saved;
    // The reader echoes and edits; Enter arrives as a carriage return and
    // Ctrl-S and Ctrl-Q reach the reader, which ignores them. Ctrl-C still
    // raises SIGINT, so it can stop a computation, but the terminal keeps
    // the output it has not shown yet instead of discarding it.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
    raw.c_lflag |= NOFLSH;
    raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    for (int signal : {SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU,
                       SIGXFSZ, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        install(signal, on_fatal, SA_RESETHAND);
    install(SIGTSTP, on_stop, 0);
    // SA_RESTART: a write to a slow terminal goes on after Ctrl-C instead of
    // losing its line; the wait for a key (key_ready) ends all the same, so
    // Ctrl-C at the prompt cancels the line.
    install(SIGINT, on_interrupt, SA_RESTART);
    terminal_resume();
    return {next_terminal_key, true};
}

void terminal_end()
{
    std::fflush(stdout);
    terminal_suspend();
}

void terminal_suspend()
{
    if (raw_mode)
        tcsetattr(STDIN_FILENO, TCSADRAIN, &saved);
    raw_mode = false;
}

void terminal_resume()
{
    if (interactive && tcsetattr(STDIN_FILENO, TCSADRAIN, &raw) == 0)
        raw_mode = true;
}
