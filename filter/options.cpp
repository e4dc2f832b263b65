// The command-line options of filtdsgn: names, values and the combinations
// they allow. Only the form of the request is checked here; the design's
// own checks (edges below half the rate, an attenuation above the ripple)
// are the dialogue's, run later on the same design state.

#include "options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

// The caller adds this text to a parse message and prints it for --help; the parser never reads
// the values in parentheses.
const char USAGE[] =
    "usage: filtdsgn                      (the dialogue: questions on the console)\n"
    "       filtdsgn [options]            (one design from the options, no questions)\n"
    "\n"
    "  --kind butterworth|chebyshev|elliptic    filter kind (butterworth)\n"
    "  --shape lowpass|bandpass|highpass|bandstop   filter shape (lowpass)\n"
    "  --order N|min     order (8); min: the smallest order that meets --ripple in\n"
    "                    the pass band and --atten from the --stop edge on\n"
    "  --ripple DB       pass-band ripple, chebyshev and elliptic (0.5)\n"
    "  --rate HZ         sampling frequency (10000)\n"
    "  --pass HZ         pass-band edge (2000)\n"
    "  --pass2 HZ        the other pass-band edge of bandpass and bandstop (1500)\n"
    "  --stop HZ         stop-band edge (elliptic, or with --order min)\n"
    "  --atten DB        stop-band attenuation, a positive number of dB\n"
    "                    (elliptic: 40 unless --stop is given; with --order min)\n"
    "  --format report|sos|zpk|ba|json   what to print (report)\n"
    "  --plot FILE.svg   also draw the magnitude response and the pole-zero diagram\n"
    "  --help            this text\n"
    "  --version         the version\n"
    "\n"
    "Exit status: 0 designed, 1 the design is refused (the reason on standard\n"
    "error), 2 the command line is wrong.\n";

namespace {

// One row per accepted word, with the value kept as an int so that one lookup serves kinds, shapes
// and formats alike.
struct name_value {
    const char* name;
    int value;
};

constexpr name_value KINDS[] = {{"butterworth", BUTTERWORTH}, {"chebyshev", CHEBYSHEV}, {"elliptic", ELLIPTIC}};
constexpr name_value SHAPES[] = {
    {"lowpass", LOW_PASS}, {"bandpass", BAND_PASS}, {"highpass", HIGH_PASS}, {"bandstop", BAND_STOP}};
// The values are cast to int for the shared table type; apply casts the matched value back to
// output_format.
constexpr name_value FORMATS[] = {
    {"report", static_cast<int>(output_format::report)}, {"sos", static_cast<int>(output_format::sos)},
    {"zpk", static_cast<int>(output_format::zpk)},       {"ba", static_cast<int>(output_format::ba)},
    {"json", static_cast<int>(output_format::json)}};

// Exact, case-sensitive match on the whole word: "Lowpass" or "low" fails, and *value is left as
// it was.
template <std::size_t N>
bool lookup(const name_value (&table)[N], const std::string& text, int* value)
{
    for (const name_value& row : table) {
        if (text == row.name) {
            *value = row.value;
            return true;
        }
    }
    return false;
}

// Joins the names in table order for error messages; KINDS gives "butterworth|chebyshev|elliptic".
template <std::size_t N>
std::string choices(const name_value (&table)[N])
{
    std::string text;
    for (const name_value& row : table)
    {
        if (!text.empty())
            text += '|';
        text += row.name;
    }
    return text;
}

// A finite number and nothing else (no blanks, no nan or inf), in the range
// of normal doubles. Returns what is wrong with the text, or "".
std::string read_number(const std::string& text, double* value)
{
    // strtod would skip leading white space itself, so a blank first character is refused here;
    // trailing text is caught by *end below.
    if (text.empty() || std::strchr(" \t\n\v\f\r", text[0]))
        return "not a number";
    char* end = nullptr;
    // strtod sets errno only on failure, so a stale value must be cleared first.
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    // A spelled-out "inf" parses to infinity without ERANGE and is refused as not a number. An
    // overflow such as 1e999 returns infinity with ERANGE set and falls through to the range
    // message.
    if (*end != '\0' || std::isnan(parsed) || (std::isinf(parsed) && errno != ERANGE))
        return "not a number";
    if (errno == ERANGE)
        return "beyond the range of double precision";
    *value = parsed;
    return "";
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// One option with its value; the message on failure.
std::string apply(request& r, const std::string& name, const std::string& value)
{
    design& d = r.answers;
    const std::string what = name + " " + quoted(value);
    int choice = 0;
    if (name == "--kind") {
        if (!lookup(KINDS, value, &d.kind))
            return what + ": the kind is one of " + choices(KINDS);
        return "";
    }
    if (name == "--shape") {
        if (!lookup(SHAPES, value, &d.shape))
            return what + ": the shape is one of " + choices(SHAPES);
        return "";
    }
    if (name == "--format") {
        if (!lookup(FORMATS, value, &choice))
            return what + ": the format is one of " + choices(FORMATS);
        r.format = static_cast<output_format>(choice);
        return "";
    }
    if (name == "--plot") {
        if (value.empty())
            return name + ": the file name is empty";
        r.plot_file = value;
        return "";
    }
    if (name == "--order" && value == "min") {
        r.minimum_order = true;
        return "";
    }
    double number = 0.0;
    const std::string problem = read_number(value, &number);
    if (!problem.empty())
        return what + ": " + problem;
    if (name == "--order") {
        // 4.5 is refused and 4.0 accepted. No range is checked here, and a numeric --order after
        // --order min cancels the minimum-order request.
        if (number != std::trunc(number))
            return what + ": the order is a whole number or min";
        r.minimum_order = false;
        d.order = number;
    } else if (name == "--ripple") {
        d.ripple_db = number;
    } else if (name == "--rate") {
        d.fs = number;
    } else if (name == "--pass") {
        // --pass goes to f2 and --pass2 to f1; the exports report f2 alone for low and high pass.
        d.f2 = number;
    } else if (name == "--pass2") {
        d.f1 = number;
    } else if (name == "--stop") {
        // The sign of stop_entry carries meaning: positive for a stop edge, negative for an
        // attenuation set in check_combination. Zero and negative edges are therefore refused.
        if (number <= 0.0)
            return what + ": the stop-band edge is a frequency above 0 Hz";
        d.stop_entry = number;
        r.stop_given = true;
    } else if (name == "--atten") {
        if (number <= 0.0)
            return what + ": the attenuation is a positive number of dB";
        r.attenuation_db = number;
        r.attenuation_given = true;
    }
    return "";
}

// Every option other than --help and --version takes a value, so this list also decides which
// names are known.
constexpr const char* VALUE_OPTIONS[] = {"--kind", "--shape", "--order", "--ripple", "--rate", "--pass",
                                         "--pass2", "--stop", "--atten", "--format", "--plot"};

bool takes_value(const std::string& name)
{
    for (const char* option : VALUE_OPTIONS) {
        if (name == option)
            return true;
    }
    return false;
}

// The combinations the options allow, once all are read.
std::string check_combination(request& r, bool ripple_given, bool pass2_given)
{
    design& d = r.answers;
    if (d.kind == BUTTERWORTH && ripple_given)
        return "--ripple: a Butterworth filter has no ripple (it is 3.01 dB down at its pass-band edge)";
    if (pass2_given && d.shape != BAND_PASS && d.shape != BAND_STOP)
        return "--pass2: only the bandpass and bandstop shapes have a second pass-band edge";
    // With --order min any kind may use a stop band, so the elliptic-only checks below are
    // skipped.
    if (r.minimum_order) {
        if (!r.stop_given || !r.attenuation_given)
            return "--order min needs both --stop and --atten";
        return "";
    }
    if (d.kind != ELLIPTIC && (r.stop_given || r.attenuation_given))
        return "--stop and --atten: only elliptic designs and --order min use a stop band";
    if (r.stop_given && r.attenuation_given)
        return "--stop and --atten: an elliptic design of a given order takes one of them (both with --order min)";
    // An attenuation given alone is stored negated in stop_entry, which stop_level_db turns back
    // into the level; --atten 60 leaves -60.
    if (r.attenuation_given)
        d.stop_entry = -r.attenuation_db;
    return "";
}

}  // namespace

std::string parse_options(int argc, const char* const* argv, request& r)
{
    bool ripple_given = false;
    bool pass2_given = false;
    for (int i = 0; i < argc; ++i) {
        std::string name = argv[i];
        std::string value;
        bool has_value = false;
        // Splits --name=value at the first '=', so --rate=8000 gives --rate and 8000, and a value
        // may itself contain '='. Arguments not starting with "--" are never split.
        const std::size_t equals = name.find('=');
        if (name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            has_value = true;
        }
        // Accepted anywhere on the line; parsing goes on, so a later bad option still yields its
        // message.
        if (name == "--help" || name == "--version") {
            if (has_value)
                return name + " takes no value";
            (name == "--help" ? r.help : r.version) = true;
            continue;
        }
        // Any argument not in VALUE_OPTIONS is an unknown option, including a bare value like 8000
        // or a single-dash name.
        if (!takes_value(name))
            return "unknown option " + quoted(name);
        if (!has_value) {
            // A value never starts with "--"; the next option does.
            if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0)
                return name + " needs a value";
            // A negative number such as -5 is taken as a value, since only a leading "--" marks
            // the next option.
            value = argv[++i];
        }
        // Recorded from the name alone, before apply. Repeating an option is allowed, and the last
        // value wins.
        ripple_given = ripple_given || name == "--ripple";
        pass2_given = pass2_given || name == "--pass2";
        const std::string message = apply(r, name, value);
        if (!message.empty())
            return message;
    }
    // With --help or --version the combination is not checked, so --help --order min still
    // succeeds.
    if (r.help || r.version)
        return "";
    return check_combination(r, ripple_given, pass2_given);
}
