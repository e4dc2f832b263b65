// filtdsgn at a terminal: the dialogue runs on a pseudo-terminal and each
// question must be on the screen before the program waits for its answer
// (a prompt kept in a buffer would leave the user looking at nothing). The
// command line at a terminal prints as it does into a pipe. Every read
// waits a bounded time.

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "command.h"

namespace {

// filtdsgn with the given arguments on a new pseudo-terminal, in the
// terminal's default settings (canonical input, echo).
class Terminal {
public:
    explicit Terminal(std::vector<std::string> args)
    {
        args.insert(args.begin(), FILTDSGN);
        pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            std::vector<char*> argv;
            for (std::string& arg : args)
                argv.push_back(arg.data());
            argv.push_back(nullptr);
            execv(FILTDSGN, argv.data());
            _exit(127);
        }
    }
    ~Terminal()
    {
        if (pid_ > 0 && status_ < 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0)
            close(master_);
    }

    void answer(const std::string& line)
    {
        const std::string keys = line + "\n";
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // True once text, as the program prints it, has appeared on the screen
    // since the last call (what came before it is dropped), false after ten
    // seconds without it. The terminal shows each line end as a carriage
    // return and a line feed.
    bool shows(const std::string& printed)
    {
        std::string text;
        for (const char c : printed)
            text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            const size_t at = screen_.find(text);
            if (at != std::string::npos) {
                seen_ += screen_.substr(0, at + text.size());
                screen_.erase(0, at + text.size());
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                    std::chrono::steady_clock::now());
            struct pollfd ready = {master_, POLLIN, 0};
            if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
                return false;
            char buffer[4096];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0)
                return false;
            screen_.append(buffer, static_cast<size_t>(n));
        }
    }

    // The exit status, once the program has ended (within ten seconds).
    int exit_status()
    {
        for (int tries = 0; tries < 1000 && status_ < 0; ++tries) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_)
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            else
                usleep(10000);
        }
        return status_;
    }

    const std::string& seen() const { return seen_; }

private:
    pid_t pid_ = -1;
    int master_ = -1;
    int status_ = -1;
    std::string screen_;
    std::string seen_;
};

TEST(Terminal, EachQuestionShowsBeforeItsAnswer)
{
    Terminal t({});
    // The first cycle's defaults, each question answered only once it shows.
    const char* const questions[] = {"3 Elliptic\n ? ",   "4 band stop\n ? ",        "Order of filter = 8.000000000E+000 ? ",
                                     "Passband ripple, db = 5.000000000E-001 ? ",
                                     "Sampling frequency = 1.000000000E+004 ? ", "Passband edge = 2.000000000E+003 ? ",
                                     "Stop band edge or -(db down) = -4.000000000E+001 ? "};
    const char* const answers[] = {"3", "1", "6", "", "", "", ""};
    for (size_t i = 0; i < 7; ++i) {
        ASSERT_TRUE(t.shows(questions[i])) << "no question " << questions[i] << " after:\n" << t.seen();
        t.answer(answers[i]);
    }
    ASSERT_TRUE(t.shows("dbdown 4.000000000E+001")) << t.seen();
    ASSERT_TRUE(t.shows("    5000.0      -40.00\n")) << t.seen();
    ASSERT_TRUE(t.shows("3 Elliptic\n ? ")) << "the next cycle does not ask";
    t.answer("0");
    EXPECT_EQ(t.exit_status(), 0);
}

TEST(Terminal, EndOfInputEndsTheDialogue)
{
    Terminal t({});
    ASSERT_TRUE(t.shows("3 Elliptic\n ? "));
    t.answer("1");
    ASSERT_TRUE(t.shows("4 band stop\n ? "));
    t.answer("\x04");  // Ctrl-D on an empty line: the end of the input
    EXPECT_EQ(t.exit_status(), 0);
}

TEST(Terminal, CommandLinePrintsAsIntoAPipe)
{
    const std::vector<std::string> args = {"--kind", "chebyshev", "--order", "3", "--format", "sos"};
    const CommandRun piped = run_command(args);
    ASSERT_EQ(piped.status, 0);
    Terminal t(args);
    EXPECT_TRUE(t.shows(piped.out)) << t.seen();
    EXPECT_EQ(t.exit_status(), 0);
}

}  // namespace
