/*
 * Runs the designer on one design's dialogue answers and turns its printed text into a Report of
 * band edges, attenuation, order, gain, coefficients, roots with their factor lines, response
 * table and complaint lines. The answers go through a temporary file as the designer's standard
 * input, and its standard output and exit status are captured. parse_report reads the output line
 * by line, each line prefix choosing the field it fills. design_report caches each parsed report
 * by design name, so tests sharing a design start the designer once.
 */
#include "report.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

Run run_filtdsgn(const std::string& input)
{
    // mkstemp rewrites the X's in place, so the path must be a writable array; the file is then
    // reopened by name.
    char path[] = "/tmp/filtdsgn_input_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        throw std::runtime_error("cannot create a temporary input file");
    close(fd);
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the command reads it.
    std::ofstream(path) << input;

    // A designer that hangs fails its test instead of stalling the suite.
    const std::string command = std::string("timeout 60 '") + FILTDSGN + "' < " + path;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot start " + command);
    Run run;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, got);
    const int status = pclose(pipe);
    std::remove(path);
    // A run that ends other than by a normal exit, such as one killed by a signal, is given status
    // -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

namespace {

// The numbers in the line from the given position on, separated by blanks or
// commas, up to the first text that is not a number.
std::vector<long double> numbers_after(const std::string& line, size_t from)
{
    std::vector<long double> values;
    const char* p = line.c_str() + from;
    for (;;) {
        // strtold skips leading blanks itself; only commas need skipping here. Example: " 1.5, 2
        // Hz" gives {1.5, 2}, stopping at "Hz".
        while (*p == ' ' || *p == ',')
            ++p;
        char* end;
        const long double v = std::strtold(p, &end);
        if (end == p)
            return values;
        values.push_back(v);
        p = end;
    }
}

bool starts_with(const std::string& line, const char* prefix)
{
    // rfind from position 0 can only match at the start.
    return line.rfind(prefix, 0) == 0;
}

// A printed root stands for itself and, when its imaginary part is positive,
// for its conjugate, which the report leaves out.
void add_root(std::vector<cplx>& roots, const std::vector<long double>& parts)
{
    if (parts.size() != 2)
        throw std::runtime_error("a root line without two numbers");
    roots.emplace_back(parts[0], parts[1]);
    // A root with zero or negative imaginary part is added once, with no conjugate.
    if (parts[1] > 0)
        roots.emplace_back(parts[0], -parts[1]);
}

// A decimal number as "%.Nf" prints it with the given count of decimals.
bool is_fixed(const std::string& token, size_t decimals)
{
    // Example: "-12.50" with 2 decimals has its first non-digit '.' at 3, past the sign, and
    // length 3 + 1 + 2 = 6, so it passes; ".5" fails for lack of a digit before the point.
    const size_t digits = token.find_first_not_of("0123456789", token[0] == '-' ? 1 : 0);
    return digits != std::string::npos && digits > (token[0] == '-' ? 1u : 0u) && token[digits] == '.' &&
           token.size() == digits + 1 + decimals &&
           token.find_first_not_of("0123456789", digits + 1) == std::string::npos;
}

// A response-table row: the frequency with one decimal, the level with two.
bool is_table_row(const std::string& line)
{
    std::istringstream tokens(line);
    std::string frequency, level, more;
    // Exactly two tokens, so wider lines with numbers are never taken as rows.
    return tokens >> frequency >> level && !(tokens >> more) && is_fixed(frequency, 1) && is_fixed(level, 2);
}

// "nan" or "inf" as a word, in any case, as printf writes them.
bool shows_non_finite(const std::string& line)
{
    std::string lower(line);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : {"nan", "inf"})
        for (size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
            // Only letters count as word characters, so "-nan" matches while "information" does
            // not.
            const bool starts = at == 0 || !std::isalpha(static_cast<unsigned char>(lower[at - 1]));
            const bool ends = at + 3 == lower.size() || !std::isalpha(static_cast<unsigned char>(lower[at + 3]));
            if (starts && ends)
                return true;
        }
    return false;
}

}  // namespace

Report parse_report(const std::string& output)
{
    Report r;
    std::istringstream lines(output);
    std::string line;
    bool roots_seen = false;
    while (std::getline(lines, line)) {
        // This check runs apart from the branches below, so a complaint line can still fill a
        // field.
        if (line.find("error") != std::string::npos || starts_with(line, "Cannot continue") ||
            shows_non_finite(line))
            r.complaints.push_back(line);
        if (starts_with(line, "pass band ")) {
            r.pass_band = numbers_after(line, 10);
        } else if (starts_with(line, "stop band ")) {
            r.stop_band = numbers_after(line, 10);
        } else if (starts_with(line, "dbdown ")) {
            r.dbdown = numbers_after(line, 7).at(0);
        } else if (starts_with(line, "order = ")) {
            r.order = static_cast<int>(numbers_after(line, 8).at(0));
        } else if (starts_with(line, "constant gain factor ")) {
            r.gain = numbers_after(line, 21).at(0);
        } else if (starts_with(line, "z plane Denominator")) {
            // r.order bounds the rows read, so the "order = " line must come first; each row must
            // be its index, then the denominator and numerator coefficients.
            for (int j = 0; j <= r.order && std::getline(lines, line); ++j) {
                const auto row = numbers_after(line, 0);
                if (row.size() != 3 || row[0] != j)
                    throw std::runtime_error("coefficient row " + std::to_string(j) + " reads \"" + line + "\"");
                r.den.push_back(row[1]);
                r.num.push_back(row[2]);
            }
        } else if (starts_with(line, "pole  ") || starts_with(line, "zero  ")) {
            const bool pole = line[0] == 'p';
            const auto parts = numbers_after(line, 6);
            add_root(pole ? r.poles : r.zeros, parts);
            // The factor keeps the printed root alone; the z**2, z**1 and f0 lines after it fill
            // in the latest factor.
            r.factors.push_back({cplx(parts[0], parts[1]), pole});
            roots_seen = true;
        } else if (starts_with(line, "z**2 ") && !r.factors.empty()) {
            r.factors.back().b2 = numbers_after(line, 5).at(0);
        } else if (starts_with(line, "z**1 ") && !r.factors.empty()) {
            r.factors.back().b1 = numbers_after(line, 5).at(0);
        } else if (starts_with(line, "f0 ") && !r.factors.empty()) {
            QuadFactor& f = r.factors.back();
            if (std::sscanf(line.c_str(), "f0 %Lf gain %Lf DC gain %Lf", &f.f0, &f.gain, &f.dc_gain) != 3)
                throw std::runtime_error("factor line reads \"" + line + "\"");
        } else if (roots_seen && is_table_row(line)) {
            const auto row = numbers_after(line, 0);
            r.table.push_back({row[0], row[1]});
        } else if (starts_with(line, "Filter kind:") && roots_seen) {
            // The designer asks for another design after its report, so only the first cycle is
            // parsed.
            break;  // the next cycle begins
        }
    }
    return r;
}

const Report& design_report(const Design& d)
{
    // Map nodes never move on insertion, so returned references stay valid; a failed run throws
    // before anything is stored and is retried on the next request.
    static std::map<std::string, Report> reports;
    const auto found = reports.find(d.name);
    if (found != reports.end())
        return found->second;
    const Run run = run_filtdsgn(dialogue_input(d));
    if (run.status != 0)
        throw std::runtime_error(std::string(d.name) + ": filtdsgn ended with status " + std::to_string(run.status));
    return reports.emplace(d.name, parse_report(run.output)).first->second;
}
