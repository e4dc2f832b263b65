// The dialogue of the filter designer: each cycle asks for one
// specification, checks the answers, derives the quantities the design steps
// share, and runs the steps, which print the report.

#include "dialogue.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "ask.h"
#include "steps.h"

using std::numbers::pi;

namespace {

const char KIND_MENU[] = "Filter kind:\n1 Butterworth\n2 Chebyshev\n3 Elliptic\n";
const char SHAPE_MENU[] = "Filter shape:\n1 low pass\n2 band pass\n3 high pass\n4 band stop\n";

// The order as a 16-bit integer, truncated toward zero; orders that do not
// fit, and orders below 1, are specification errors.
void accept_order(design& d)
{
    require(d.order < 32768.0, "the order must be below 32768");
    const double whole = std::trunc(d.order);
    require(whole >= 1.0, "the order must be at least 1");
    d.n = static_cast<int16_t>(whole);
    d.order = d.n;
}

// Sets the ripple constants of the Chebyshev and elliptic kinds. Even orders
// are normalised to the bottom of the ripple, hence gain_scale.
void accept_ripple(design& d)
{
    require(d.ripple_db > 0.0, "the pass-band ripple must be above 0 dB");
    if (d.kind == CHEBYSHEV) {
        d.cheb_e = std::exp((0.5 / d.db_factor) * d.ripple_db);
        d.gain_scale = d.n % 2 ? 1.0 : d.cheb_e;
    } else {
        const double p = std::exp(d.ripple_db / d.db_factor);
        d.gain_scale = d.n % 2 ? 1.0 : std::sqrt(p);
        d.eps = std::sqrt(p - 1.0);
    }
}

void ask_edges(design& d, answer_source& answers)
{
    answers.number("Sampling frequency", &d.fs);
    require(d.fs > 0.0, "the sampling frequency must be above 0 Hz");
    d.nyquist = 0.5 * d.fs;
    answers.number("Passband edge", &d.f2);
    require(d.f2 > 0.0 && d.f2 < d.nyquist, "the pass-band edge must lie above 0 Hz and below half the sampling frequency");
    if (band_shape(d)) {
        answers.number("Other passband edge", &d.f1);
        require(d.f1 > 0.0 && d.f1 < d.nyquist,
                "the other pass-band edge must lie above 0 Hz and below half the sampling frequency");
    } else {
        d.f1 = 0.0;
    }
    if (d.f2 < d.f1) {
        const double upper = d.f1;
        d.f1 = d.f2;
        d.f2 = upper;
    }
    // A band of no width has no bilinear scale to divide by.
    require(!band_shape(d) || d.f1 != d.f2, "the two pass-band edges must differ");
}

// The bilinear frequency scale of the pass band and the cosine of the band
// centre angle, shared by all kinds; the Butterworth and Chebyshev kinds
// scale their prototype by it, and the Chebyshev band transform uses the
// band constant.
void derive_scale(design& d)
{
    const double bw = d.shape == HIGH_PASS ? d.f2 : d.f2 - d.f1;  // pass-band width
    const double fh = d.shape == HIGH_PASS ? d.nyquist : d.f2;     // upper reference frequency
    const double ang = bw / d.fs * pi;
    d.wc = std::sin(ang) / std::cos(ang);
    d.cgam = std::cos((fh + d.f1) / d.fs * pi) / std::cos(ang);
    if (d.kind == ELLIPTIC)
        return;
    if (d.kind == CHEBYSHEV) {
        const double w2 = 2.0 / d.fs * d.f2 * pi;
        d.band_c = (d.cgam - std::cos(w2)) / std::sin(w2);
    } else {
        d.gain_scale = 1.0;
    }
    d.cscale = d.wc;
}

// The low-pass, high-pass and band-stop designs of the Butterworth and
// Chebyshev kinds store their roots before any check of the arrays (the
// band-pass and band-stop check after the s-plane listing comes too late for
// them), so they are measured here: np poles and nz zeros as pairs in
// splane, and 2 n roots in zroots for low and high pass. No kind designs an
// order above the array size; the elliptic stage would run away at high
// orders before its own check.
bool fits_storage(const design& d)
{
    if (d.n > STORE_SIZE)
        return false;
    if (d.kind == ELLIPTIC)
        return true;
    const int np = (d.n + 1) / 2;
    int nz = 0;
    if (d.shape == HIGH_PASS)
        nz = np;
    else if (d.shape == BAND_STOP)
        nz = np + d.n / 2;
    if (2 * (np + nz) > STORE_SIZE)
        return false;
    return band_shape(d) || 2 * d.n <= STORE_SIZE;
}

// The dialogue's questions, read from a stream.
class console_answers final : public answer_source {
public:
    explicit console_answers(std::istream& in) : in_(in) {}
    void menu(const char* menu, int* value) override { ask_menu(in_, menu, value); }
    void number(const char* prompt, double* value) override { ask_number(in_, prompt, value); }

private:
    std::istream& in_;
};

}  // namespace

bool specify(design& d, answer_source& answers)
{
    answers.menu(KIND_MENU, &d.kind);
    if (d.kind < BUTTERWORTH || d.kind > ELLIPTIC)
        return false;
    answers.menu(SHAPE_MENU, &d.shape);
    if (d.shape < LOW_PASS || d.shape > BAND_STOP)
        return false;
    answers.number("Order of filter", &d.order);
    accept_order(d);
    if (d.kind != BUTTERWORTH) {
        answers.number("Passband ripple, db", &d.ripple_db);
        accept_ripple(d);
    }
    ask_edges(d, answers);
    derive_scale(d);
    if (d.kind == ELLIPTIC)
        answers.number("Stop band edge or -(db down)", &d.stop_entry);
    return true;
}

void design_filter(design& d)
{
    if (!fits_storage(d))
        throw storage_too_small{};
    if (d.kind == ELLIPTIC) {
        ellip_stopband(d);
        ellip_params(d);
        if (2 * (d.n + 1) > STORE_SIZE)
            throw storage_too_small{};
    }
    splane_roots(d);
    if (band_shape(d) && 4 * d.n + 2 > STORE_SIZE)
        throw storage_too_small{};
    zplane_map(d);
    zplane_poly(d);
    print_coefs(d);
    response_table(d);
}

bool run_cycle(design& d, std::istream& in)
{
    console_answers answers(in);
    try {
        if (!specify(d, answers))
            return false;
        design_filter(d);
    } catch (const end_of_input&) {
        return false;
    } catch (const specification_error&) {
        std::printf("? Specification error\n");
    } catch (const storage_too_small&) {
        std::printf("Cannot continue, storage arrays too small\n");
    }
    return true;
}

void run_dialogue(std::istream& in)
{
    design d;
    while (run_cycle(d, in)) {
    }
    std::fflush(stdout);
}
