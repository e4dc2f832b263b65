// xpcalc as a command: its arguments, and the files it writes.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Reads the whole file into a string; a file that could not be opened gives an empty string, so a
// missing `out` or transcript fails the comparison instead of throwing.
std::string contents(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs xpcalc with `arguments` and `input` in a fresh folder.
class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps concurrent test processes apart; the tests of one process reuse the
        // folder, which TearDown removes each time.
        folder = fs::temp_directory_path() / ("xpcalc_test_" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    int run(const std::string& arguments, const std::string& input)
    {
        // The temporary stream is closed at the end of this statement, so the input file is
        // complete before the shell reads it.
        std::ofstream(folder / "input") << input;
        // The arguments are pasted unquoted, so the shell splits them: "--help --version" reaches
        // xpcalc as two arguments.
        std::string command = "cd '" + folder.string() + "' && '" XPCALC "' " + arguments +
                              " < input > out 2> err";
        int status = std::system(command.c_str());
        // A program ended by a signal, or a shell that could not run, gives -1 rather than an exit
        // code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string out() { return contents(folder / "out"); }
    std::string err() { return contents(folder / "err"); }

    fs::path folder;
};

TEST_F(Program, HelpAndVersionExitZero)
{
    EXPECT_EQ(run("--help", ""), 0);
    // rfind at position 0 only matches at the start, so this tests that the output begins with the
    // usage line.
    EXPECT_EQ(out().rfind("Usage: xpcalc", 0), 0u) << out();
    EXPECT_EQ(err(), "");
    EXPECT_EQ(run("--version", ""), 0);
    EXPECT_EQ(out(), "xpcalc " XP_VERSION "\n");
}

TEST_F(Program, OtherArgumentsPrintTheUsageToStandardErrorAndExitTwo)
{
    // A stray option, a file name, two valid options together and a near miss of --version must
    // all be refused.
    for (const char* arguments : {"-x", "file.txt", "--help --version", "--versions"}) {
        EXPECT_EQ(run(arguments, "1\n"), 2) << arguments;
        EXPECT_EQ(out(), "") << arguments;
        EXPECT_EQ(err().rfind("Usage: xpcalc", 0), 0u) << arguments;
    }
}

TEST_F(Program, EndOfInputEndsLikeExitWithTheTranscriptComplete)
{
    EXPECT_EQ(run("", "save\n1 + 1\n"), 0);
    // The transcript ends with the bare prompt "* ", since input ended without an exit line.
    EXPECT_EQ(contents(folder / "calc.sav"), "* 1 + 1\n+0.0000000000000000000000000000000000000000000000000000000000000000000000E0\n* ");
}

TEST_F(Program, SecondSaveClosesTheFirstFile)
{
    // After the second save, "exit" goes to the new file only, and the 3 after it is never
    // evaluated.
    EXPECT_EQ(run("", "save\n1\nsave   second.txt\n2\nexit\n3\n"), 0);
    EXPECT_EQ(contents(folder / "calc.sav"),
              "* 1\n+0.0000000000000000000000000000000000000000000000000000000000000000000000E0\n"
              "* save   second.txt\n");
    EXPECT_EQ(contents(folder / "second.txt"),
              "* 2\n+0.0000000000000000000000000000000000000000000000000000000000000000000000E0\n"
              "* exit\n");
}

TEST_F(Program, UnwritableTranscriptIsReported)
{
    // A transcript that cannot be opened is reported on standard output, and the program still
    // exits with 0.
    EXPECT_EQ(run("", "save no/such/folder/t.sav\n1\n"), 0);
    EXPECT_NE(out().find("Error opening no/such/folder/t.sav\n"), std::string::npos) << out();
}

}  // namespace
