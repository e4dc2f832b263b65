// Line input with the reader's own echo and editing, command files, the
// macro and the transcript.

#include "reader.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "history.h"
#include "session.h"

// The statement line the lexer scans from scan_pos; a scan_pos of 0 makes the next token fetch a
// fresh line.
char line_buffer[LINE_SIZE];
int scan_pos = 0;

namespace {

int no_input() { return KEY_END; }

// Until set_input_source is called every read gets KEY_END, so read_line at the start of a line
// ends the session at once.
input_source source = {no_input, false};
std::FILE* take_stack[TAKE_DEPTH];
// A stack of open command files; take pushes onto it and the end of a file pops it, so reading
// resumes in the enclosing file.
int take_index = -1;  // innermost open command file, -1 for none
char macro_buffer[LINE_SIZE];
// How many more times fetch_line hands out macro_buffer instead of reading; reset_line sets it
// back to 0.
int repeat_count = 0;
std::FILE* transcript = nullptr;

constexpr int DC1 = 0x11, DC3 = 0x13, NAK = 0x15, ETX = 0x03, BS = 0x08, DEL = 0x7F;

bool reading_file() { return take_index >= 0; }

// The next character of the innermost command file; at the end of a file
// that file is closed and -1 is returned (the line read so far is dropped).
int next_file_char()
{
    // A pending interrupt closes every nested command file, not just the innermost, before
    // poll_interrupt handles it.
    if (interrupt_requested) {
        abandon_take_files();
        poll_interrupt();
    }
    int c = std::fgetc(take_stack[take_index]);
    if (c != EOF)
        return c;
    std::fclose(take_stack[take_index--]);
    if (take_index < 0)
        std::printf("*");
    return -1;
}

// After a too-long line from a file or a pipe: nothing more of it may run.
void drop_rest_of_line()
{
    for (;;) {
        // EOF and KEY_END are both -1; other keys from the source, being negative, are skipped
        // like ordinary characters.
        int c = reading_file() ? std::fgetc(take_stack[take_index]) : source.next_key();
        if (c == '\n' || c == '\r' || c == EOF || c == KEY_END)
            return;
    }
}

void erase_echo(int n)
{
    for (; n > 0; --n)
        std::printf("\b \b");
}

// Replaces the line being typed by a line of the history.
int recall(char* buffer, int p, const char* line, bool echo)
{
    if (line == nullptr)
        return p;
    if (echo)
        erase_echo(p);
    std::strcpy(buffer, line);
    if (echo)
        std::printf("%s", buffer);
    return static_cast<int>(std::strlen(buffer));
}

}  // namespace

void set_input_source(input_source s) { source = s; }

void read_line(char* buffer, bool echo)
{
    int p = 0;
    for (;;) {
        // 128 characters have been stored without a line end; the buffer starts over, and at an
        // interactive source the typed tail becomes the next line.
        if (p >= LINE_SIZE) {
            std::printf("\nLine too long\n *");
            if (reading_file() || !source.interactive)
                drop_rest_of_line();
            p = 0;
        }
        bool from_file = reading_file();
        int c;
        if (from_file) {
            c = next_file_char();
            // The file ended mid-line: the partial line is discarded and reading goes on in the
            // enclosing file or the source.
            if (c < 0) {
                p = 0;
                continue;
            }
        } else {
            // Flushing at the start of each typed line keeps the transcript current while the
            // reader waits for input.
            if (p == 0 && transcript != nullptr)
                std::fflush(transcript);
            c = source.next_key();
            switch (c) {
            case KEY_END:
                if (p == 0)
                    throw session_end{};
                c = '\n';  // the last line needs no line end to run
                break;
            case KEY_CTRL_D:
                if (p > 0)
                    continue;  // inside a line it does nothing
                std::printf("\n");  // the shell's prompt on a line of its own
                throw session_end{};
            case KEY_INTERRUPT:
                // The request is consumed here, and the ETX that follows discards the line being
                // typed.
                interrupt_requested = 0;
                c = ETX;
                break;
            case KEY_UP:
                p = recall(buffer, p, history_older(), echo);
                continue;
            case KEY_DOWN:
                p = recall(buffer, p, history_newer(), echo);
                continue;
            case KEY_IGNORED:
                continue;
            default:
                break;
            }
        }
        // Only 7 bits are kept, so for example byte 0xE1 is taken as 'a' (0x61).
        c &= 0x7F;
        if (c == DC1 || c == DC3)
            continue;
        if (c == NAK || c == ETX) {
            std::printf("\n");
            p = 0;
            continue;
        }
        if (c == BS || c == DEL) {
            if (p > 0) {
                --p;
                if (echo)
                    erase_echo(1);
            }
            continue;
        }
        if (echo)
            std::printf("%c", c);
        buffer[p] = static_cast<char>(c);
        // Either '\n' or '\r' ends the line; history gets only lines typed at an interactive
        // source, never lines of a command file.
        if (c == '\n' || c == '\r') {
            buffer[p] = '\0';
            if (echo)
                std::printf("\n");
            transcript_printf("%s\n", buffer);
            if (!from_file && source.interactive)
                history_add(buffer);
            return;
        }
        ++p;
    }
}

void fetch_line()
{
    if (repeat_count > 0) {
        poll_interrupt();
        --repeat_count;
        // The whole buffer, terminator included, is copied, so each repetition runs the macro line
        // unchanged and without a prompt.
        std::memcpy(line_buffer, macro_buffer, LINE_SIZE);
        return;
    }
    if (!reading_file()) {
        std::printf("* ");
        transcript_printf("* ");
    }
    read_line(line_buffer, true);
}

void reset_line()
{
    scan_pos = 0;
    repeat_count = 0;
}

void abandon_take_files()
{
    for (; take_index >= 0; --take_index)
        std::fclose(take_stack[take_index]);
}

// The macro is the next line read from the current input, stored apart from line_buffer.
void define_macro() { read_line(macro_buffer, true); }

void type_macro() { std::printf("%s\n", macro_buffer); }

void repeat_macro(int n) { repeat_count = n; }

void take(const char* text)
{
    while (*text == ' ')
        ++text;
    // At most TAKE_DEPTH files are open at once; a deeper take is refused and the open ones stay.
    if (take_index + 1 >= TAKE_DEPTH) {
        std::printf("Too many nested take files\n");
        return;
    }
    // When sandboxed every open fails, and any failed open abandons all enclosing command files
    // too.
    std::FILE* file = sandboxed ? nullptr : std::fopen(text, "r");
    if (file == nullptr) {
        std::printf("Can't open take file %s\n", text);
        abandon_take_files();
        return;
    }
    take_stack[++take_index] = file;
    std::printf("Running %s\n", text);
}

void save(const char* text)
{
    // Any earlier transcript is closed first, so only one is ever open; an empty name selects
    // "calc.sav".
    if (transcript != nullptr) {
        std::fclose(transcript);
        transcript = nullptr;
    }
    while (*text == ' ')
        ++text;
    const char* name = *text != '\0' ? text : "calc.sav";
    transcript = sandboxed ? nullptr : std::fopen(name, "w");
    if (transcript == nullptr)
        std::printf("Error opening %s\n", name);
}

void transcript_printf(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    transcript_vprintf(format, args);
    va_end(args);
}

void transcript_vprintf(const char* format, std::va_list args)
{
    if (transcript != nullptr)
        std::vfprintf(transcript, format, args);
}

void reader_close()
{
    abandon_take_files();
    if (transcript != nullptr) {
        std::fclose(transcript);
        transcript = nullptr;
    }
}

void reader_reset()
{
    // Files close before the buffers, the macro and the history are cleared, leaving a state like
    // start-up.
    reader_close();
    macro_buffer[0] = '\0';
    line_buffer[0] = '\0';
    reset_line();
    history_clear();
}
