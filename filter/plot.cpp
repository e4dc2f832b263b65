// The SVG picture. The response is drawn at 801 frequencies and at its
// notches; levels below the panel's floor sit on the floor. The panel's
// frame names the ranges of frequency and level it spans (data-hz,
// data-db), so that a reader of the file can take the curve's points back
// to hertz and decibels.

#include "plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "steps.h"

namespace {

// Panel geometry in pixels.
constexpr double WIDTH = 990, HEIGHT = 440;
constexpr double MAG_LEFT = 80, MAG_RIGHT = 610, MAG_TOP = 60, MAG_BOTTOM = 370;
constexpr double PZ_CENTRE_X = 800, PZ_CENTRE_Y = 215, PZ_RADIUS = 140;  // the diagram's half width
// 801 points give 800 equal intervals from 0 to the Nyquist frequency.
constexpr int CURVE_POINTS = 801;

std::string number(double value, const char* format = "%.6g")
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// extra is pasted right after the anchor attribute, so it must begin with a blank, as every
// caller's does.
std::string text(double x, double y, const std::string& content, const char* anchor = "middle",
                 const char* extra = "")
{
    return "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" text-anchor=\"" + anchor + "\"" + extra + ">" +
           content + "</text>\n";
}

std::string line(double x1, double y1, double x2, double y2, const char* style)
{
    return "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) + "\" y2=\"" +
           number(y2) + "\" " + style + "/>\n";
}

// A step of 1, 2 or 5 times a power of ten that cuts span into 4 to 8 parts.
double tick_step(double span)
{
    // A span of 5000 gives raw 625 and power 100; 100, 200 and 500 fall short, so the step is 1000
    // and the span has 5 parts.
    const double raw = span / 8;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * power >= raw)
            return m * power;
    }
    return 10 * power;
}

// Equal steps from 0 to the Nyquist frequency, and the frequency of every
// zero on the unit circle, so that each notch reaches the floor.
std::vector<double> curve_frequencies(const design& d)
{
    std::vector<double> f;
    for (int i = 0; i < CURVE_POINTS; ++i)
        f.push_back(d.nyquist * i / (CURVE_POINTS - 1));
    for (int j = d.zord; j < 2 * d.zord; ++j) {
        // The zeros sit at zroots[zord .. 2*zord). Conjugates in the lower half would repeat a
        // frequency, and real zeros at 1 or -1 fall at 0 Hz or the Nyquist frequency, which are
        // already on the grid.
        const dcomplex& z = d.zroots[j];
        // The angle over pi scales to Hz, so a zero at angle pi/2 lands at half the Nyquist
        // frequency.
        if (z.i > 0.0 && std::fabs(std::hypot(z.r, z.i) - 1.0) < 1e-9)
            f.push_back(std::atan2(z.i, z.r) / std::numbers::pi * d.nyquist);
    }
    // Sorting puts the notch frequencies among the equal steps, so the polyline runs left to
    // right.
    std::sort(f.begin(), f.end());
    return f;
}

// Maps the range 0 Hz to Nyquist onto MAG_LEFT to MAG_RIGHT, and top_db to bottom_db onto MAG_TOP
// to MAG_BOTTOM. With top 10 and bottom -80, 0 dB sits at 60 + 10/90 × 310 ≈ 94.4.
struct magnitude_axes {
    double top_db, bottom_db, nyquist;
    double x(double f) const { return MAG_LEFT + f / nyquist * (MAG_RIGHT - MAG_LEFT); }
    double y(double db) const { return MAG_TOP + (top_db - db) / (top_db - bottom_db) * (MAG_BOTTOM - MAG_TOP); }
};

std::string magnitude_panel(const design& d, const stop_requirement& stop)
{
    const double level = stop_level_db(d, stop);
    // The floor lies at least 30 dB below the stop level, rounded to 10 dB and never above -80.
    // Level 0 gives -80, level 60 gives -90, and level 72.5 gives ceil(10.25) × 10, a floor of
    // -110.
    magnitude_axes axes{10.0, -std::fmax(80.0, std::ceil((level + 30.0) / 10.0) * 10.0), d.nyquist};
    std::string svg = "<g id=\"magnitude\" font-family=\"sans-serif\" font-size=\"14\">\n";
    svg += text((MAG_LEFT + MAG_RIGHT) / 2, MAG_TOP - 14, "Magnitude response", "middle", " font-weight=\"bold\"");
    // Grid, ticks and axis labels.
    const double db_step = tick_step(axes.top_db - axes.bottom_db);
    // The first tick is the lowest multiple of the step at or above the floor; for -80 to 10 with
    // step 20 the ticks run from -80 to 0, and 10 gets none.
    for (double db = std::ceil(axes.bottom_db / db_step) * db_step; db <= axes.top_db; db += db_step) {
        svg += line(MAG_LEFT, axes.y(db), MAG_RIGHT, axes.y(db), "stroke=\"#ddd\"");
        svg += text(MAG_LEFT - 6, axes.y(db) + 5, number(db), "end");
    }
    // A step that underflows (a Nyquist frequency of a few units of the
    // smallest double) would never reach the end: such an axis has no ticks.
    const double f_step = tick_step(d.nyquist);
    // At most 11 ticks; the 1e-9 margin lets a tick on the Nyquist frequency itself survive
    // rounding, as in 0 to 5000 in steps of 1000.
    for (int i = 0; f_step > 0.0 && i <= 10 && i * f_step <= d.nyquist * (1 + 1e-9); ++i) {
        const double f = i * f_step;
        svg += line(axes.x(f), MAG_TOP, axes.x(f), MAG_BOTTOM, "stroke=\"#ddd\"");
        svg += text(axes.x(f), MAG_BOTTOM + 18, number(f), "middle");
    }
    svg += text((MAG_LEFT + MAG_RIGHT) / 2, MAG_BOTTOM + 40, "frequency (Hz)");
    // The label is rotated -90 degrees about its own anchor point, so it reads upward beside the
    // axis.
    svg += text(MAG_LEFT - 52, (MAG_TOP + MAG_BOTTOM) / 2, "magnitude (dB)", "middle",
                (" transform=\"rotate(-90 " + number(MAG_LEFT - 52) + " " + number((MAG_TOP + MAG_BOTTOM) / 2) + ")\"")
                    .c_str());
    // Band edges and levels.
    const char* pass_style = "stroke=\"#2a9d3a\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"";
    const char* stop_style = "stroke=\"#d62728\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"";
    const double pass[2] = {d.f1, d.f2};
    // Band shapes mark both pass edges, f1 and f2; the others start at index 1 and mark f2 only.
    for (int i = band_shape(d) ? 0 : 1; i < 2; ++i) {
        svg += line(axes.x(pass[i]), MAG_TOP, axes.x(pass[i]), MAG_BOTTOM, pass_style);
        svg += text(axes.x(pass[i]) + 3, MAG_TOP + 14, "pass", "start", " fill=\"#2a9d3a\"");
    }
    // A Butterworth filter has no ripple parameter, so its line sits at 10 log10 2 ≈ 3.01 dB, its
    // level at the pass-band edge.
    const double ripple = d.kind == BUTTERWORTH ? 10.0 * std::log10(2.0) : d.ripple_db;
    svg += line(MAG_LEFT, axes.y(-ripple), MAG_RIGHT, axes.y(-ripple), pass_style);
    svg += text(MAG_RIGHT - 4, axes.y(-ripple) + 16, std::string("-").append(number(ripple, "%.3g")) + " dB", "end",
                " fill=\"#2a9d3a\"");
    double edges[2];
    const int count = stop_edges(d, stop, edges);
    for (int i = 0; i < count; ++i) {
        svg += line(axes.x(edges[i]), MAG_TOP, axes.x(edges[i]), MAG_BOTTOM, stop_style);
        svg += text(axes.x(edges[i]) + 3, MAG_TOP + 30, "stop", "start", " fill=\"#d62728\"");
    }
    if (level > 0) {
        svg += line(MAG_LEFT, axes.y(-level), MAG_RIGHT, axes.y(-level), stop_style);
        svg += text(MAG_RIGHT - 4, axes.y(-level) - 5, std::string("-").append(number(level, "%.4g")) + " dB", "end",
                    " fill=\"#d62728\"");
    }
    // The curve; the frame carries the ranges its pixels stand for.
    std::string points;
    for (const double f : curve_frequencies(d)) {
        const double r = response_at(d, f, d.gain);
        // An exact zero of the response has no logarithm, so it is put on the floor; every level
        // is then clamped to the panel.
        double db = r > 0 ? 20.0 * std::log10(r) : axes.bottom_db;
        db = std::fmin(axes.top_db, std::fmax(axes.bottom_db, db));
        if (!points.empty())
            points += ' ';
        points += number(axes.x(f), "%.3f") + "," + number(axes.y(db), "%.3f");
    }
    // The frame is drawn after the grid and band lines, so it lies over them. data-hz uses %.17g,
    // enough digits for the Nyquist frequency to read back as the same double.
    svg += "<rect id=\"frame\" x=\"" + number(MAG_LEFT) + "\" y=\"" + number(MAG_TOP) + "\" width=\"" +
           number(MAG_RIGHT - MAG_LEFT) + "\" height=\"" + number(MAG_BOTTOM - MAG_TOP) + "\" data-hz=\"0 " +
           number(d.nyquist, "%.17g") + "\" data-db=\"" + number(axes.top_db) + " " + number(axes.bottom_db) +
           "\" fill=\"none\" stroke=\"#444\"/>\n";
    svg += "<polyline id=\"response\" fill=\"none\" stroke=\"#1f5fbf\" stroke-width=\"2\" "
           "stroke-linejoin=\"round\" points=\"" + points + "\"/>\n";
    return svg + "</g>\n";
}

// Roots that coincide (the repeated zeros at z = -1 or 1) are drawn once
// with their count beside them.
struct root_mark {
    dcomplex z;
    int count;
};

// Each root joins the first mark within 1e-9 in both parts, so marks keep the order of first
// appearance; four zeros at -1 make one mark of count 4.
std::vector<root_mark> grouped(const dcomplex* roots, int count)
{
    std::vector<root_mark> marks;
    for (int j = 0; j < count; ++j) {
        bool found = false;
        for (root_mark& m : marks) {
            if (std::fabs(m.z.r - roots[j].r) < 1e-9 && std::fabs(m.z.i - roots[j].i) < 1e-9) {
                ++m.count;
                found = true;
                break;
            }
        }
        if (!found)
            marks.push_back({roots[j], 1});
    }
    return marks;
}

std::string pole_zero_panel(const design& d)
{
    // reach is at least 1.2, so the unit circle and the ticks at ±1 always fit; otherwise it is
    // 1.1 times the largest pole or zero magnitude. With all roots inside, scale is 140 / 1.2 ≈
    // 116.7 pixels per unit.
    double reach = 1.2;
    for (int j = 0; j < 2 * d.zord; ++j)
        reach = std::fmax(reach, 1.1 * std::hypot(d.zroots[j].r, d.zroots[j].i));
    const double scale = PZ_RADIUS / reach;
    auto px = [&](double re) { return PZ_CENTRE_X + re * scale; };
    // SVG y grows downward, so the imaginary part is subtracted to put positive values above the
    // axis.
    auto py = [&](double im) { return PZ_CENTRE_Y - im * scale; };
    std::string svg = "<g id=\"pole-zero\" font-family=\"sans-serif\" font-size=\"14\">\n";
    svg += text(PZ_CENTRE_X, MAG_TOP - 14, "Poles (x) and zeros (o)", "middle", " font-weight=\"bold\"");
    svg += line(px(-reach), py(0), px(reach), py(0), "stroke=\"#888\"");
    svg += line(px(0), py(-reach), px(0), py(reach), "stroke=\"#888\"");
    svg += "<circle cx=\"" + number(px(0)) + "\" cy=\"" + number(py(0)) + "\" r=\"" + number(scale) +
           "\" fill=\"none\" stroke=\"#444\" stroke-dasharray=\"4 3\"/>\n";
    svg += text(px(reach) + 6, py(0) + 5, "Re z", "start");
    svg += text(px(0), py(reach) - 6, "Im z", "middle");
    for (const double t : {-1.0, 1.0}) {
        svg += line(px(t), py(0) - 4, px(t), py(0) + 4, "stroke=\"#444\"");
        svg += text(px(t) + (t < 0 ? -8 : 8), py(0) + 20, number(t), "middle");
        svg += line(px(0) - 4, py(t), px(0) + 4, py(t), "stroke=\"#444\"");
        svg += text(px(0) - 8, py(t) + (t < 0 ? 16 : -6), number(t) + "j", "end");
    }
    // Zeros are drawn as circles from the second half of zroots, and poles after them as crosses
    // from the first half.
    for (const root_mark& m : grouped(d.zroots + d.zord, d.zord)) {
        svg += "<circle cx=\"" + number(px(m.z.r)) + "\" cy=\"" + number(py(m.z.i)) +
               "\" r=\"5\" fill=\"none\" stroke=\"#1f5fbf\" stroke-width=\"2\"/>\n";
        if (m.count > 1)
            svg += text(px(m.z.r) + 6, py(m.z.i) - 9, std::to_string(m.count), "start", " fill=\"#1f5fbf\" font-weight=\"bold\"");
    }
    for (const root_mark& m : grouped(d.zroots, d.zord)) {
        const double x = px(m.z.r), y = py(m.z.i);
        const char* style = "stroke=\"#d62728\" stroke-width=\"2\"";
        svg += line(x - 5, y - 5, x + 5, y + 5, style) + line(x - 5, y + 5, x + 5, y - 5, style);
        if (m.count > 1)
            svg += text(x + 8, y + 16, std::to_string(m.count), "start", " fill=\"#d62728\"");
    }
    return svg + "</g>\n";
}

}  // namespace

std::string response_svg(const design& d, const stop_requirement& stop)
{
    // Indexed directly by d.kind and d.shape; entry 0 is empty.
    static const char* const kinds[] = {"", "Butterworth", "Chebyshev", "elliptic"};
    static const char* const shapes[] = {"", "low pass", "band pass", "high pass", "band stop"};
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(WIDTH) + "\" height=\"" + number(HEIGHT) +
           "\" viewBox=\"0 0 " + number(WIDTH) + " " + number(HEIGHT) + "\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += text(WIDTH / 2, 22,
                std::string(kinds[d.kind]) + " " + shapes[d.shape] + ", order " + std::to_string(d.n) + ", " +
                    number(d.fs) + " Hz sampling",
                "middle", " font-family=\"sans-serif\" font-size=\"16\"");
    // The magnitude panel fills the left of the 990 × 440 canvas and the pole-zero diagram the
    // right.
    svg += magnitude_panel(d, stop) + pole_zero_panel(d);
    return svg + "</svg>\n";
}
