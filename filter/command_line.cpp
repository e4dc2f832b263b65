// The command line: the options fill the design state as the dialogue's
// answers would, the dialogue's own checks and design steps run on it, and
// the report they print is caught and printed, or replaced by an export,
// only once the whole design has succeeded.

#include "command_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "dialogue.h"
#include "format.h"
#include "min_order.h"
#include "options.h"
#include "plot.h"
#include "steps.h"

namespace {

// The options are in the design state already; every question keeps them.
class given_answers final : public answer_source {
public:
    void menu(const char*, int*) override {}
    void number(const char*, double*) override {}
};

// What the design steps print on standard output (the report and any error
// report of the elliptic functions or complex arithmetic) goes to a
// temporary file while they run; the text is returned, or the step's
// exception passed on once standard output is back.
template <class Steps>
std::string captured(Steps steps)
{
    std::fflush(stdout);
    std::FILE* file = std::tmpfile();
    const int saved = file ? dup(STDOUT_FILENO) : -1;
    if (saved < 0 || dup2(fileno(file), STDOUT_FILENO) < 0) {
        const std::string problem = std::strerror(errno);
        if (saved >= 0)
            close(saved);
        if (file)
            std::fclose(file);
        throw std::runtime_error("cannot hold the report back: " + problem);
    }
    auto restore = [&] {
        std::fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        close(saved);
    };
    try {
        steps();
    } catch (...) {
        restore();
        std::fclose(file);
        throw;
    }
    restore();
    std::string text;
    std::rewind(file);
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    std::fclose(file);
    return text;
}

// The error reports of the elliptic functions and the complex arithmetic in
// a caught report ("\nellpk singularity error\n"): the exports do not carry
// them, so they go to standard error instead.
std::string error_reports(const std::string& report)
{
    std::string reports;
    std::size_t start = 0;
    while (start < report.size()) {
        std::size_t end = report.find('\n', start);
        if (end == std::string::npos)
            end = report.size();
        const std::string line = report.substr(start, end - start);
        if (line.size() > 6 && line.compare(line.size() - 6, 6, " error") == 0)
            reports += "filtdsgn: " + line + "\n";
        start = end + 1;
    }
    return reports;
}

// Writes text to a temporary file beside path and renames it onto path, so
// that path holds either its old content or all of the new, never a part.
bool write_whole_file(const std::string& path, const std::string& text, std::string* problem)
{
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    std::string temporary = folder + "/.filtdsgn-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        *problem = std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private; the picture gets the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    bool written = fchmod(fd, 0666 & ~mask) == 0;
    std::size_t done = 0;
    while (written && done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        if (written)
            done += static_cast<std::size_t>(n);
    }
    if (!written)
        *problem = std::strerror(errno);
    if (close(fd) != 0 && written) {
        *problem = std::strerror(errno);
        written = false;
    }
    if (written && std::rename(temporary.c_str(), path.c_str()) != 0) {
        *problem = std::strerror(errno);
        written = false;
    }
    if (!written)
        std::remove(temporary.c_str());
    return written;
}

std::string minimum_order_line(const stop_requirement& stop, double stop_edge)
{
    const order_choice& c = stop.choice;
    std::string line = "minimum order " + std::to_string(c.order) + ": " + fixed(c.reached_db, 2, 0) +
                       " dB from the stop edge " + sci(stop_edge, 9) + " Hz on, a margin of " +
                       fixed(c.reached_db - stop.attenuation_db, 2, 0) + " dB over the " +
                       fixed(stop.attenuation_db, 2, 0) + " dB required";
    if (c.order > 1)
        line += "; order " + std::to_string(c.order - 1) + " reaches " + fixed(c.one_less_db, 2, 0) + " dB";
    return line + "\n";
}

outcome refused(const std::string& message) { return {1, "", "filtdsgn: " + message + "\n", ""}; }

}  // namespace

outcome design_request(request& r)
{
    design& d = r.answers;
    stop_requirement stop;
    stop.minimum_order = r.minimum_order;
    stop.attenuation_db = r.attenuation_db;
    const double stop_edge = d.stop_entry;
    outcome result = {0, "", "", ""};
    try {
        const std::string report = captured([&] {
            given_answers keep;
            specify(d, keep);
            if (r.minimum_order) {
                stop.choice = minimum_order(d, stop_edge, r.attenuation_db);
                d.order = stop.choice.order;
                specify(d, keep);
            }
            design_filter(d);
        });
        const std::string choice = r.minimum_order ? minimum_order_line(stop, stop_edge) : "";
        switch (r.format) {
        case output_format::report:
            result.out = choice + report;
            break;
        case output_format::sos:
            result.out = sos_text(d);
            break;
        case output_format::zpk:
            result.out = zpk_text(d);
            break;
        case output_format::ba:
            result.out = ba_text(d);
            break;
        case output_format::json:
            result.out = json_text(d, stop);
            break;
        }
        if (r.format != output_format::report) {
            result.err = error_reports(report);
            if (r.minimum_order)
                result.err += "filtdsgn: " + choice;
        }
        if (!r.plot_file.empty())
            result.picture = response_svg(d, stop);
    } catch (const specification_error& e) {
        return refused(std::string("? Specification error: ") + e.reason);
    } catch (const storage_too_small&) {
        std::string message = "Cannot continue, storage arrays too small";
        if (r.minimum_order)
            message += " (the requirement needs order " + std::to_string(stop.choice.order) +
                       (stop.choice.order > STORE_SIZE ? " or more)" : ")");
        return refused(message);
    } catch (const std::exception& e) {
        return refused(e.what());
    }
    return result;
}

int run_command_line(int argc, const char* const* argv)
{
    request r;
    const std::string problem = parse_options(argc - 1, argv + 1, r);
    if (!problem.empty()) {
        std::fprintf(stderr, "filtdsgn: %s\n\n%s", problem.c_str(), USAGE);
        return 2;
    }
    if (r.help) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (r.version) {
        std::printf("filtdsgn %s\n", XP_VERSION);
        return 0;
    }
    const outcome result = design_request(r);
    std::string why;
    if (result.status == 0 && !result.picture.empty() && !write_whole_file(r.plot_file, result.picture, &why)) {
        std::fprintf(stderr, "filtdsgn: cannot write %s: %s\n", r.plot_file.c_str(), why.c_str());
        return 1;
    }
    std::fputs(result.err.c_str(), stderr);
    std::fputs(result.out.c_str(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "filtdsgn: cannot write the output: %s\n", std::strerror(errno));
        return 1;
    }
    return result.status;
}
