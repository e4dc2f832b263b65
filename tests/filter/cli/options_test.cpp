// The command line's answers to --help, --version and to options it cannot
// use: a wrong command line exits 2 with the usage, a design the dialogue
// refuses exits 1 with its reason; either way standard output stays empty
// and no picture is written. A design from options prints the dialogue's
// report for the same answers.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "command.h"
#include "report.h"

namespace {

TEST(Options, HelpPrintsTheUsage)
{
    const CommandRun run = run_command({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("usage: filtdsgn", 0), 0u);
    for (const char* option : {"--kind", "--shape", "--order", "--ripple", "--rate", "--pass", "--pass2", "--stop",
                               "--atten", "--format", "--plot", "--version"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    EXPECT_EQ(run.err, "");
}

TEST(Options, VersionIsTheProjectVersion)
{
    const CommandRun run = run_command({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("filtdsgn ") + XP_VERSION + "\n");
}

struct BadCommand {
    std::vector<std::string> args;
    int status;
    const char* message;  // a part of what standard error says
};

void PrintTo(const BadCommand& c, std::ostream* out)
{
    for (const std::string& arg : c.args)
        *out << arg << ' ';
}

class BadOptions : public testing::TestWithParam<BadCommand> {};

// Each refusal says what is wrong, writes nothing on standard output, and
// leaves no picture (nor any temporary file) in the folder.
TEST_P(BadOptions, AreRefusedWithAMessage)
{
    const BadCommand& c = GetParam();
    char folder[] = "/tmp/filtdsgn_options_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const CommandRun run = run_command(with(c.args, {"--plot", "picture.svg"}), folder);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("filtdsgn: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("usage:") != std::string::npos, c.status == 2) << "the usage goes with status 2 only";
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "a file was left behind";
    std::filesystem::remove_all(folder);
}

// clang-format off
const BadCommand bad_commands[] = {
    // The command line itself: status 2.
    {{"--rate", "abc"},                        2, "--rate 'abc': not a number"},
    {{"--rate", "nan"},                        2, "not a number"},
    {{"--pass", "inf"},                        2, "not a number"},
    {{"--pass", "1e999"},                      2, "--pass '1e999': beyond the range of double precision"},
    {{"--rate", "1e-320"},                     2, "beyond the range of double precision"},
    {{"--pass", "2000Hz"},                     2, "not a number"},
    {{"--pass", ""},                           2, "not a number"},
    {{"--pass"},                               2, "--pass needs a value"},
    {{"--pass", "--rate", "8000"},             2, "--pass needs a value"},
    {{"--colour", "red"},                      2, "unknown option '--colour'"},
    {{"lowpass"},                              2, "unknown option 'lowpass'"},
    {{"--kind", "bessel"},                     2, "butterworth|chebyshev|elliptic"},
    {{"--shape", "notch"},                     2, "lowpass|bandpass|highpass|bandstop"},
    {{"--format", "csv"},                      2, "report|sos|zpk|ba|json"},
    {{"--order", "2.5"},                       2, "whole number or min"},
    {{"--kind", "elliptic", "--atten", "-40"}, 2, "positive number of dB"},
    {{"--kind", "elliptic", "--stop", "0"},    2, "above 0 Hz"},
    {{"--ripple", "1"},                        2, "Butterworth filter has no ripple"},
    {{"--pass2", "1000"},                      2, "only the bandpass and bandstop shapes"},
    {{"--stop", "3000"},                       2, "only elliptic designs and --order min"},
    {{"--kind", "elliptic", "--stop", "3000", "--atten", "40"}, 2, "takes one of them"},
    {{"--order", "min", "--stop", "3000"},     2, "--order min needs both --stop and --atten"},
    {{"--help=yes"},                           2, "--help takes no value"},
    // Designs the dialogue refuses: status 1.
    {{"--pass", "6000"},                       1, "? Specification error: the pass-band edge must lie above 0 Hz and below half"},
    {{"--pass", "5000"},                       1, "below half the sampling frequency"},
    {{"--rate", "-1"},                         1, "the sampling frequency must be above 0 Hz"},
    {{"--order", "0"},                         1, "the order must be at least 1"},
    {{"--order", "40000"},                     1, "the order must be below 32768"},
    {{"--order", "30"},                        1, "Cannot continue, storage arrays too small"},
    {{"--shape", "bandpass", "--pass", "1500"}, 1, "the two pass-band edges must differ"},
    {{"--kind", "chebyshev", "--ripple", "0"}, 1, "the pass-band ripple must be above 0 dB"},
    {{"--kind", "elliptic", "--stop", "1000"}, 1, "the stop-band edge must lie beyond the pass band"},
    {{"--kind", "elliptic", "--stop", "9000"}, 1, "below half the sampling frequency"},
    {{"--kind", "elliptic", "--atten", "0.25"}, 1, "the stop-band attenuation must exceed the pass-band ripple"},
    {{"--kind", "elliptic", "--order", "min", "--stop", "2000.5", "--atten", "1000"}, 1, "storage arrays too small"},
    {{"--order", "min", "--stop", "1000", "--atten", "40"}, 1, "the stop-band edge must lie beyond the pass band"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Commands, BadOptions, testing::ValuesIn(bad_commands));

// The part of a dialogue transcript that the design steps print: from the
// first line after the last question of the first cycle to the next cycle.
std::string dialogue_report(const std::string& transcript)
{
    const size_t last_question = transcript.rfind(" ? ", transcript.find("Filter kind:", 1));
    const size_t start = transcript.find('\n', last_question) + 1;
    return transcript.substr(start, transcript.find("Filter kind:", start) - start);
}

class SameReport : public testing::TestWithParam<Design> {};

TEST_P(SameReport, AsTheDialogue)
{
    const ::Run dialogue = run_filtdsgn(dialogue_input(GetParam()));
    const CommandRun command = run_command(design_options(GetParam()));
    EXPECT_EQ(command.status, 0) << command.err;
    EXPECT_EQ(command.err, "");
    EXPECT_EQ(command.out, dialogue_report(dialogue.output));
}

INSTANTIATE_TEST_SUITE_P(Designs, SameReport, testing::ValuesIn(chosen_designs()), design_name);

// An error report of the elliptic functions belongs to the report where it
// happens; in an export it goes to standard error.
TEST(Options, ErrorReportsOfAnExportGoToStandardError)
{
    const std::vector<std::string> args = {"--kind", "elliptic", "--order", "2", "--atten", "10000"};
    const CommandRun report = run_command(args);
    EXPECT_EQ(report.status, 0);
    EXPECT_NE(report.out.find("\nellpk singularity error\n"), std::string::npos);
    const CommandRun sos = run_command(with(args, {"--format", "sos"}));
    EXPECT_EQ(sos.status, 0);
    EXPECT_EQ(sos.err, "filtdsgn: ellpk singularity error\n");
    EXPECT_EQ(sos.out.find("error"), std::string::npos);
}

}  // namespace

namespace {

// Output that cannot be written is a failure, said on standard error.
TEST(Options, AFullDiskIsAFailure)
{
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full here";
    char err_path[] = "/tmp/filtdsgn_full_XXXXXX";
    const int fd = mkstemp(err_path);
    ASSERT_GE(fd, 0);
    close(fd);
    const std::string command = std::string("timeout 60 '") + FILTDSGN + "' --format sos > /dev/full 2> " + err_path;
    const int status = std::system(command.c_str());
    std::ifstream err(err_path);
    std::string message;
    std::getline(err, message);
    std::remove(err_path);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(message.rfind("filtdsgn: cannot write the output: ", 0), 0u) << message;
}

}  // namespace
