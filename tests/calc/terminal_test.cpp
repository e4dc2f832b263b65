// xpcalc at a terminal: the program runs on a pseudo-terminal, the test
// types at it and reads the screen. Every read waits a bounded time.

#include <gtest/gtest.h>

#include <pty.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using clock_type = std::chrono::steady_clock;

class terminal_session {
public:
    terminal_session()
    {
        // A terminal as a shell leaves it: canonical, echoing, signals on.
        cfmakeraw(&initial_);
        initial_.c_iflag |= ICRNL | IXON;
        initial_.c_oflag |= OPOST | ONLCR;
        initial_.c_lflag |= ICANON | ECHO | ECHOE | ECHOK | ISIG | IEXTEN;
        initial_.c_cc[VINTR] = 0x03;
        initial_.c_cc[VQUIT] = 0x1c;
        initial_.c_cc[VERASE] = 0x7f;
        initial_.c_cc[VEOF] = 0x04;
        initial_.c_cc[VSUSP] = 0x1a;
        initial_.c_cc[VMIN] = 1;
        struct winsize size = {};
        size.ws_row = 24;
        size.ws_col = 80;
        pid_ = forkpty(&master_, nullptr, &initial_, &size);
        if (pid_ == 0) {
            struct rlimit no_core = {0, 0};  // SIGQUIT leaves no core file behind
            setrlimit(RLIMIT_CORE, &no_core);
            execl(XPCALC, XPCALC, static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    ~terminal_session()
    {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0)
            close(master_);
    }

    bool started() const { return pid_ > 0; }

    void type(const std::string& keys)
    {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // Reads until `expected` has appeared in what was printed since the last
    // call, or `seconds` have passed; returns what was read.
    std::string read_until(const std::string& expected, double seconds = 10)
    {
        auto deadline = clock_type::now() + std::chrono::duration<double>(seconds);
        while (pending_.find(expected) == std::string::npos) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock_type::now());
            if (left.count() <= 0)
                break;
            struct pollfd ready = {master_, POLLIN, 0};
            if (poll(&ready, 1, static_cast<int>(left.count())) <= 0)
                break;
            char buffer[4096];
            ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            pending_.append(buffer, static_cast<std::size_t>(n));
        }
        std::string seen;
        std::size_t end = pending_.find(expected);
        end = end == std::string::npos ? pending_.size() : end + expected.size();
        seen = pending_.substr(0, end);
        pending_.erase(0, end);
        return seen;
    }

    // Waits for the program to end; returns its wait status, or -1 after
    // `seconds` without an end.
    int wait_exit(double seconds = 10)
    {
        auto deadline = clock_type::now() + std::chrono::duration<double>(seconds);
        while (clock_type::now() < deadline) {
            int status;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return status;
            }
            read_until("\x01", 0.02);  // keep the terminal drained
        }
        return -1;
    }

    // The terminal's settings now, as the program leaves them.
    struct termios settings() const
    {
        struct termios now = {};
        tcgetattr(master_, &now);
        return now;
    }

    const struct termios& initial() const { return initial_; }
    pid_t pid() const { return pid_; }

private:
    struct termios initial_ = {};
    int master_ = -1;
    pid_t pid_ = -1;
    bool exited_ = false;
    std::string pending_;
};

int count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

void expect_same_settings(const struct termios& a, const struct termios& b)
{
    EXPECT_EQ(a.c_iflag, b.c_iflag);
    EXPECT_EQ(a.c_oflag, b.c_oflag);
    EXPECT_EQ(a.c_lflag, b.c_lflag);
    EXPECT_EQ(0, std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc));
}

// Starts xpcalc, waits for its first prompt and sets 5 digits.
class Terminal : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.started());
        ASSERT_NE(session.read_until("Operators:"), "");
        session.read_until("* ");
        session.type("digits 5\r");
        ASSERT_NE(session.read_until(" 5.00000E0").find(" 5.00000E0"), std::string::npos);
        session.read_until("* ");
    }

    terminal_session session;
};

TEST_F(Terminal, TypedLineIsEchoedOnceAndEvaluated)
{
    session.type("1+2\r");
    std::string screen = session.read_until("* ");
    EXPECT_EQ(count(screen, "1+2"), 1) << screen;
    EXPECT_NE(screen.find(" 3.00000E0\r\n+0.00000E0i\r\n"), std::string::npos) << screen;
}

TEST_F(Terminal, BackspaceAndDeleteEraseTheLastCharacter)
{
    session.type("12\x7f" "3\r");
    std::string screen = session.read_until("* ");
    EXPECT_NE(screen.find("12\b \b3"), std::string::npos) << screen;
    EXPECT_NE(screen.find(" 1.30000E1"), std::string::npos) << screen;
    session.type("45\b6\r");
    EXPECT_NE(session.read_until("* ").find(" 4.60000E1"), std::string::npos);
}

TEST_F(Terminal, UpAndDownRecallEarlierLines)
{
    session.type("2+2\r");
    session.read_until("* ");
    session.type("3*3\r");
    session.read_until("* ");
    session.type("\x1b[A\x1b[A\r");  // two lines back: 2+2
    EXPECT_NE(session.read_until("* ").find(" 4.00000E0"), std::string::npos);
    session.type("\x1b[A\x1b[A\x1b[A\x1b[B\r");  // back three, forward one: 3*3
    EXPECT_NE(session.read_until("* ").find(" 9.00000E0"), std::string::npos);
}

TEST_F(Terminal, OtherEscapeSequencesLeaveNoGarbage)
{
    // Right and left arrows, F5 and Delete mean nothing here.
    session.type("5\x1b[C\x1b[D\x1b[15~\x1b[3~" "6\r");
    std::string screen = session.read_until("* ");
    EXPECT_NE(screen.find(" 5.60000E1"), std::string::npos) << screen;
    EXPECT_EQ(screen.find('['), std::string::npos) << screen;
}

// A character beyond ASCII shows as one "?" and is an unknown symbol, where
// its bytes' low seven bits would have made "2*O" of "2*π" and dropped the rest.
TEST_F(Terminal, NonAsciiCharacterIsAnUnknownSymbol)
{
    session.type("x = 5\r");
    session.read_until("* ");
    session.type("2*\xcf\x80 + x\r");
    std::string screen = session.read_until("* ");
    EXPECT_NE(screen.find("2*? + x"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Unkown symbol  error 1"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("E0\r\n+"), std::string::npos) << screen;
}

TEST_F(Terminal, CtrlCAtThePromptCancelsTheLine)
{
    session.type("99");
    session.read_until("99");
    session.type("\x03");
    session.read_until("\n");
    session.type("7\r");
    std::string screen = session.read_until("* ");
    EXPECT_NE(screen.find(" 7.00000E0"), std::string::npos) << screen;
}

TEST_F(Terminal, CtrlCInterruptsALongComputation)
{
    session.type("dm\r");
    session.read_until("\n");
    session.type("x = x + 1; pow(x + i, 1/3); tan(x + 2*i); log(x); asin(x/7)\r");
    session.read_until("* ");
    session.type("em 30000\r");  // some seconds of work
    session.read_until("\x01", 0.3);  // the macro runs for a while
    auto pressed = clock_type::now();
    session.type("\x03");
    std::string screen = session.read_until("Interrupted", 10);
    double latency = std::chrono::duration<double>(clock_type::now() - pressed).count();
    ASSERT_NE(screen.find("Interrupted"), std::string::npos);
    std::printf("interrupt answered after %.3f s\n", latency);
    EXPECT_LT(latency, 2.0);
    session.read_until("* ");
    // The program goes on; the macro had run, and stopped before its end.
    session.type("x\r");
    std::string x = session.read_until("* ");
    EXPECT_EQ(x.find(" 0.00000E0\r\n+"), std::string::npos) << x;
    session.type("30000 - x\r");
    std::string rest = session.read_until("* ");
    EXPECT_EQ(rest.find("\n-"), std::string::npos) << rest;
    EXPECT_EQ(rest.find(" 0.00000E0\r\n+"), std::string::npos) << rest;
}

// Output that the terminal has not yet shown when Ctrl-C arrives is shown
// all the same, and no line is cut short: the values printed before the
// interrupt are 1, 2, ... up to the last statement that ran.
TEST_F(Terminal, CtrlCLosesNoPrintedValue)
{
    session.type("dm\r");
    session.read_until("\n");
    session.type("x = x + 1\r");
    session.read_until("* ");
    session.type("em 30000\r");
    std::string screen = session.read_until(" 2.00000E0", 10);  // the macro runs
    usleep(400000);  // nothing is read meanwhile: the output waits in the terminal
    session.type("\x03");
    screen += session.read_until("Interrupted", 10);
    ASSERT_NE(screen.find("Interrupted"), std::string::npos);
    session.read_until("* ");
    session.type("x\r");
    std::string x_screen = session.read_until("* ");
    std::size_t at = x_screen.find("\r\n ");
    ASSERT_NE(at, std::string::npos) << x_screen;
    long x = std::lround(std::strtod(x_screen.c_str() + at + 3, nullptr));
    ASSERT_GT(x, 1);

    long last = 0;  // the values after em's own, 30000
    std::size_t from = screen.find("3.00000E4\r\n+0.00000E0i\r\n");
    ASSERT_NE(from, std::string::npos) << screen;
    for (at = screen.find("\r\n ", from); at != std::string::npos; at = screen.find("\r\n ", at + 1)) {
        long value = std::lround(std::strtod(screen.c_str() + at + 3, nullptr));
        ASSERT_EQ(value, last + 1) << screen.substr(at, 40);
        last = value;
    }
    EXPECT_GE(last, x - 1);
}

TEST_F(Terminal, CtrlCAbandonsACommandFile)
{
    std::string name = "/tmp/xpcalc_long_" + std::to_string(getpid()) + ".cmd";
    {
        std::FILE* file = std::fopen(name.c_str(), "w");
        ASSERT_NE(file, nullptr);
        for (int k = 1; k <= 20000; ++k)
            std::fprintf(file, "x = %d; pow(x + i, 1/3); tan(x + 2*i); log(x); asin(x/7)\n", k);
        std::fclose(file);
    }
    session.type("take " + name + "\r");
    session.read_until("Running", 10);
    session.read_until("\x01", 0.3);
    session.type("\x03");
    std::string screen = session.read_until("Interrupted", 10);
    std::remove(name.c_str());
    ASSERT_NE(screen.find("Interrupted"), std::string::npos);
    // The keyboard is the source again: a prompt, and a line typed is evaluated.
    session.read_until("* ");
    session.type("7\r");
    EXPECT_NE(session.read_until("* ").find(" 7.00000E0"), std::string::npos);
}

TEST_F(Terminal, CtrlDAtTheStartOfALineEndsTheProgram)
{
    session.type("12\x04" "3\r");  // inside a line it does nothing
    EXPECT_NE(session.read_until("* ").find(" 1.23000E2"), std::string::npos);
    session.type("\x04");
    int status = session.wait_exit();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    expect_same_settings(session.settings(), session.initial());
}

TEST_F(Terminal, ExitRestoresTheTerminal)
{
    // While it runs the terminal neither echoes nor edits by itself.
    EXPECT_EQ(session.settings().c_lflag & (ICANON | ECHO), 0u);
    session.type("exit\r");
    int status = session.wait_exit();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    expect_same_settings(session.settings(), session.initial());
}

TEST_F(Terminal, FatalSignalsRestoreTheTerminal)
{
    for (int signal : {SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
        terminal_session other;
        ASSERT_TRUE(other.started());
        other.read_until("* ");
        EXPECT_EQ(other.settings().c_lflag & (ICANON | ECHO), 0u);
        kill(other.pid(), signal);
        int status = other.wait_exit();
        ASSERT_TRUE(WIFSIGNALED(status)) << signal;
        EXPECT_EQ(WTERMSIG(status), signal);
        expect_same_settings(other.settings(), other.initial());
    }
}

TEST_F(Terminal, SystemRunsTheCommandInTheTerminalsOwnMode)
{
    session.type("system stty -a\r");
    std::string screen = session.read_until("exit", 10);
    EXPECT_NE(screen.find(" icanon"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("-icanon"), std::string::npos) << screen;
    EXPECT_NE(screen.find(" echo "), std::string::npos) << screen;
    session.read_until("* ");
    // And afterwards the program has the terminal again: one echo only.
    session.type("4*4\r");
    std::string after = session.read_until("* ");
    EXPECT_EQ(count(after, "4*4"), 1) << after;
    EXPECT_NE(after.find(" 1.60000E1"), std::string::npos) << after;
    EXPECT_EQ(session.settings().c_lflag & (ICANON | ECHO), 0u);
}

}  // namespace
