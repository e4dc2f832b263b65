// Running filtdsgn with arguments and reading what it prints: a shell
// command with each argument quoted, a JSON reader by the RFC grammar, and
// the numbers of the text exports with their digits.

#include "command.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Inside single quotes the shell expands nothing, so only a quote needs care. It closes the quoted
// run, adds an escaped quote and reopens, turning it's into 'it'\''s'.
std::string shell_quoted(const std::string& arg)
{
    std::string quoted = "'";
    for (const char c : arg) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// %.17g gives enough digits for the text to read back as the same double. The longest such text,
// for example -1.2345678901234567e-308, is 24 characters, well within the 40.
std::string number_text(double value)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

}  // namespace

CommandRun run_command(const std::vector<std::string>& args, const std::string& folder)
{
    // mkstemp replaces the six X's and creates the file. The descriptor is closed at once because
    // the shell reopens the file by its path.
    char err_path[] = "/tmp/filtdsgn_err_XXXXXX";
    const int fd = mkstemp(err_path);
    if (fd < 0)
        throw std::runtime_error("cannot create a temporary file");
    close(fd);
    // A designer that hangs fails its test instead of stalling the suite.
    std::string command = folder.empty() ? "" : "cd " + shell_quoted(folder) + " && ";
    // timeout ends the run and exits with status 124 once the minute passes.
    command += std::string("timeout 60 ") + shell_quoted(FILTDSGN);
    for (const std::string& arg : args) {
        command += ' ';
        command += shell_quoted(arg);
    }
    // Standard error goes to the temporary file while standard output is read through the pipe, so
    // the two stay apart. Standard input from /dev/null makes a designer that asks a question read
    // end of file rather than wait.
    command += std::string(" 2>") + err_path + " </dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot start " + command);
    CommandRun run;
    char buffer[4096];
    size_t got;
    // Output is read to end of file before pclose, which waits for the command to finish.
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, got);
    const int status = pclose(pipe);
    // A run ended by a signal has no exit status and reports -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(err_path);
    std::stringstream text;
    text << err.rdbuf();
    run.err = text.str();
    std::remove(err_path);
    return run;
}

std::vector<std::string> design_options(const Design& d)
{
    // Indexed by the integer value of the enum, with an empty string at 0.
    static const char* const kinds[] = {"", "butterworth", "chebyshev", "elliptic"};
    static const char* const shapes[] = {"", "lowpass", "bandpass", "highpass", "bandstop"};
    // --pass takes f2; for a band shape, f1 follows later as --pass2.
    std::vector<std::string> args = {"--kind",  kinds[static_cast<int>(d.kind)],
                                     "--shape", shapes[static_cast<int>(d.shape)],
                                     "--order", std::to_string(d.order),
                                     "--rate",  number_text(d.fs),
                                     "--pass",  number_text(d.f2)};
    if (d.kind != Kind::butterworth)
        args = with(args, {"--ripple", number_text(d.ripple_db)});
    if (is_band(d))
        args = with(args, {"--pass2", number_text(d.f1)});
    // The sign of stop_entry chooses the option. A positive value goes as a stop frequency with
    // --stop; anything else is negated and given as --atten, so -60 gives --atten 60.
    if (d.kind == Kind::elliptic) {
        if (d.stop_entry > 0)
            args = with(args, {"--stop", number_text(d.stop_entry)});
        else
            args = with(args, {"--atten", number_text(-d.stop_entry)});
    }
    return args;
}

// Takes args by value, so the caller's vector is unchanged and the extended copy is returned.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

const Json& Json::operator[](const std::string& key) const
{
    // Throws with the key's name instead of inserting an empty member, as std::map::operator[]
    // would.
    const auto found = members.find(key);
    if (found == members.end())
        throw std::runtime_error("no member \"" + key + "\"");
    return found->second;
}

namespace {

// Recursive descent over the text, with at_ as the current offset. s_ is a reference, so the text
// must outlive the reader; parse_json keeps the reader to a single call.
class JsonReader {
public:
    explicit JsonReader(const std::string& text) : s_(text) {}

    // Exactly one value, followed only by blanks up to the end.
    Json document()
    {
        Json v = value();
        blanks();
        if (at_ != s_.size())
            fail("text after the value");
        return v;
    }

private:
    const std::string& s_;
    size_t at_ = 0;

    [[noreturn]] void fail(const std::string& what)
    {
        throw std::runtime_error("JSON: " + what + " at offset " + std::to_string(at_));
    }
    // The four characters JSON counts as whitespace.
    void blanks()
    {
        while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\n' || s_[at_] == '\t' || s_[at_] == '\r'))
            ++at_;
    }
    bool take(char c)
    {
        blanks();
        if (at_ < s_.size() && s_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    void expect(char c)
    {
        if (!take(c))
            fail(std::string("expected '") + c + "'");
    }
    // Matches at the current offset without skipping blanks, which value has already done. compare
    // stops at the end of the text, so a cut-off "tru" fails.
    bool word(const char* w)
    {
        const std::string text(w);
        if (s_.compare(at_, text.size(), text) != 0)
            return false;
        at_ += text.size();
        return true;
    }
    // Escapes are rejected rather than decoded, so the content comes back exactly as written
    // between the quotes.
    std::string string_literal()
    {
        expect('"');
        std::string text;
        while (at_ < s_.size() && s_[at_] != '"') {
            if (s_[at_] == '\\' || static_cast<unsigned char>(s_[at_]) < 0x20)
                fail("escape or control character in a string");
            text += s_[at_++];
        }
        if (at_ == s_.size())
            fail("unterminated string");
        ++at_;
        return text;
    }
    size_t digits()
    {
        const size_t start = at_;
        while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_])))
            ++at_;
        return at_ - start;
    }
    // Follows the number grammar: an optional minus, then "0" alone or digits not starting with 0,
    // so 01 and a lone - fail. A leading + never reaches here. The text is kept as written and the
    // value is read by strtold.
    Json number()
    {
        const size_t start = at_;
        // at_ is in range because value checked for the end of the text before calling.
        if (s_[at_] == '-')
            ++at_;
        const size_t first = at_;
        const size_t whole = digits();
        if (whole == 0 || (whole > 1 && s_[first] == '0'))
            fail("malformed number");
        if (at_ < s_.size() && s_[at_] == '.') {
            ++at_;
            if (digits() == 0)
                fail("no digits after the point");
        }
        if (at_ < s_.size() && (s_[at_] == 'e' || s_[at_] == 'E')) {
            ++at_;
            if (at_ < s_.size() && (s_[at_] == '+' || s_[at_] == '-'))
                ++at_;
            if (digits() == 0)
                fail("no exponent digits");
        }
        Json v;
        v.type = Json::number;
        v.text = s_.substr(start, at_ - start);
        v.value = std::strtold(v.text.c_str(), nullptr);
        return v;
    }
    Json value()
    {
        blanks();
        if (at_ == s_.size())
            fail("no value");
        Json v;
        const char c = s_[at_];
        if (c == '{') {
            ++at_;
            v.type = Json::object;
            if (take('}'))
                return v;
            do {
                blanks();
                const std::string key = string_literal();
                expect(':');
                // emplace does not replace an existing key, so a second member with the same name
                // fails.
                if (!v.members.emplace(key, value()).second)
                    fail("member \"" + key + "\" twice");
            } while (take(','));
            expect('}');
        } else if (c == '[') {
            ++at_;
            v.type = Json::array;
            if (take(']'))
                return v;
            do
                v.items.push_back(value());
            while (take(','));
            expect(']');
        } else if (c == '"') {
            v.type = Json::string;
            v.text = string_literal();
        } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            v = number();
        } else if (word("true") || word("false")) {
            v.type = Json::boolean;
            // Only "true" ends in "ue"; "false" ends in "se".
            v.flag = s_[at_ - 1] == 'e' && s_[at_ - 2] == 'u';
        } else if (word("null")) {
            v.type = Json::null;
        } else {
            fail("unexpected character");
        }
        return v;
    }
};

}  // namespace

Json parse_json(const std::string& text) { return JsonReader(text).document(); }

// At each digit or sign, strtold reads as far as it can and that text becomes one token.
// Elsewhere, or where nothing is read (as after a lone '-'), the scan moves on one character. Once
// a sign or digit starts them, strtold also takes forms such as -inf or 0x1p3.
std::vector<Token> number_tokens(const std::string& text)
{
    std::vector<Token> tokens;
    const char* p = text.c_str();
    while (*p) {
        const bool may_start = std::isdigit(static_cast<unsigned char>(*p)) || *p == '-' || *p == '+';
        char* end = nullptr;
        const long double value = may_start ? std::strtold(p, &end) : 0;
        if (may_start && end != p) {
            tokens.push_back({std::string(p, static_cast<size_t>(end - p)), value});
            p = end;
        } else {
            ++p;
        }
    }
    return tokens;
}

bool round_trips(const std::string& token)
{
    const double value = std::strtod(token.c_str(), nullptr);
    char again[64];
    // %.16e writes one digit before the point and 16 after, 17 in all. Digits and exponent are
    // compared apart, so e-05 and e-5 are the same power.
    std::snprintf(again, sizeof again, "%.16e", value);
    // The same 17 digits and the same power of ten, however many digits the
    // exponent is written with.
    const auto split = [](const std::string& t, std::string* digits, int* exponent) {
        const size_t e = t.find_first_of("eE");
        if (e == std::string::npos)
            return false;
        *digits = t.substr(0, e);
        *exponent = std::atoi(t.c_str() + e + 1);
        return true;
    };
    std::string d1, d2;
    int e1 = 0, e2 = 0;
    // A token written without an exponent, such as 0.5, fails here.
    if (!split(token, &d1, &e1) || !split(again, &d2, &e2))
        return false;
    // Only digits count, not the sign or the point, so -1.0000000000000000e+00 has 17.
    size_t significant = 0;
    for (const char c : d1)
        significant += std::isdigit(static_cast<unsigned char>(c)) ? 1 : 0;
    return significant == 17 && d1 == d2 && e1 == e2;
}
