// The export formats of the designed filter.

#include "exports.h"

#include "format.h"
#include "sos.h"
#include "steps.h"

namespace {

// json_text indexes both tables directly with d.kind and d.shape; entry 0 holds an empty name.
const char* const KIND_NAMES[] = {"", "butterworth", "chebyshev", "elliptic"};
const char* const SHAPE_NAMES[] = {"", "lowpass", "bandpass", "highpass", "bandstop"};

// re+imj (or re-imj): a complex literal of Python and MATLAB alike, with no
// blank that MATLAB would take for a separator.
std::string complex_literal(const dcomplex& z)
{
    // For re 0.5 and im -0.25, the minus of "-2.5000000000000000e-001" itself joins the parts, so
    // no '+' is added: "5.0000000000000000e-001-2.5000000000000000e-001j".
    std::string text = export_number(z.r);
    const std::string im = export_number(z.i);
    if (im[0] != '-')
        text += '+';
    return text + im + "j";
}

std::string list(const char* name, const std::string& items)
{
    return std::string(name) + " = [" + items + "];\n";
}

// A count of 0 yields an empty list, so zpk_text then prints "z = [];".
std::string joined_roots(const dcomplex* roots, int count)
{
    std::string text;
    for (int j = 0; j < count; ++j) {
        if (j)
            text += ", ";
        text += complex_literal(roots[j]);
    }
    return text;
}

std::string joined(const double* values, int count)
{
    std::string text;
    for (int j = 0; j < count; ++j) {
        if (j)
            text += ", ";
        text += export_number(values[j]);
    }
    return text;
}

// JSON has no complex numbers, so each root becomes a [re, im] pair; a count of 0 gives "[]".
std::string json_roots(const dcomplex* roots, int count)
{
    std::string text;
    for (int j = 0; j < count; ++j) {
        if (j)
            text += ", ";
        text += '[';
        text += export_number(roots[j].r);
        text += ", ";
        text += export_number(roots[j].i);
        text += ']';
    }
    return "[" + text + "]";
}

std::string json_number_or_null(bool present, double value) { return present ? export_number(value) : "null"; }

}  // namespace

// Precision 16 after the point plus the leading digit makes the 17 significant digits; width 0
// adds no padding, so 1000 prints as 1.0000000000000000e+003.
std::string export_number(double value) { return sci(value, 16, 0, 'e'); }

std::string sos_text(const design& d)
{
    std::string text;
    for (const section& s : second_order_sections(d)) {
        for (int j = 0; j < 6; ++j) {
            if (j)
                text += ' ';
            text += export_number(s[j]);
        }
        text += "\n";
    }
    return text;
}

std::string zpk_text(const design& d)
{
    // d.zroots holds the poles in its first zord entries and the zeros in the next zord.
    return list("z", joined_roots(d.zroots + d.zord, d.zord)) + list("p", joined_roots(d.zroots, d.zord)) +
           "k = " + export_number(d.gain) + ";\n";
}

std::string ba_text(const design& d)
{
    return list("b", joined(d.num, d.zord + 1)) + list("a", joined(d.den, d.zord + 1));
}

int stop_edges(const design& d, const stop_requirement& stop, double edges[2])
{
    // Fixed-order Butterworth and Chebyshev designs have no stop edge, and edges is then left
    // unwritten.
    if (d.kind != ELLIPTIC && !stop.minimum_order)
        return 0;
    const double wr = stop_band_ratio(d);
    // edge_frequencies fills both outputs, but only the band shapes report the second.
    edge_frequencies(d, inverted_shape(d) ? 1.0 / wr : wr, &edges[0], &edges[1]);
    return band_shape(d) ? 2 : 1;
}

double stop_level_db(const design& d, const stop_requirement& stop)
{
    if (stop.minimum_order)
        return stop.attenuation_db;
    if (d.kind != ELLIPTIC)
        return 0.0;
    // The options store a given stop edge as a positive stop_entry and a given attenuation
    // negated. A positive entry therefore yields the attenuation reached (dbdown), while --atten
    // 40, stored as -40, yields 40.
    return d.stop_entry > 0.0 ? d.dbdown : -d.stop_entry;
}

std::string json_text(const design& d, const stop_requirement& stop)
{
    std::string j = "{\n";
    j += "  \"kind\": \"" + std::string(KIND_NAMES[d.kind]) + "\",\n";
    j += "  \"shape\": \"" + std::string(SHAPE_NAMES[d.shape]) + "\",\n";
    j += "  \"order\": " + std::to_string(d.n) + ",\n";
    j += "  \"ripple_db\": " + json_number_or_null(d.kind != BUTTERWORTH, d.ripple_db) + ",\n";
    j += "  \"rate_hz\": " + export_number(d.fs) + ",\n";
    // Low and high pass report f2 alone: pass[0] is then f2 and the count is 1.
    const double pass[2] = {band_shape(d) ? d.f1 : d.f2, d.f2};
    j += "  \"pass_edges_hz\": [" + joined(pass, band_shape(d) ? 2 : 1) + "],\n";
    double edges[2];
    const int count = stop_edges(d, stop, edges);
    j += "  \"stop_edges_hz\": [" + joined(edges, count) + "],\n";
    const double reached = stop.minimum_order ? stop.choice.reached_db : d.dbdown;
    // Without a stop edge there is no attenuation to report, so it prints as null.
    j += "  \"stop_attenuation_db\": " + json_number_or_null(count > 0, reached) + ",\n";
    if (stop.minimum_order) {
        j += "  \"minimum_order\": {\"order\": " + std::to_string(stop.choice.order) +
             ", \"required_db\": " + export_number(stop.attenuation_db) +
             ", \"reached_db\": " + export_number(stop.choice.reached_db) +
             ", \"margin_db\": " + export_number(stop.choice.reached_db - stop.attenuation_db) +
             ", \"one_less_reaches_db\": " + json_number_or_null(stop.choice.order > 1, stop.choice.one_less_db) +
             "},\n";
    }
    j += "  \"gain\": " + export_number(d.gain) + ",\n";
    j += "  \"zeros\": " + json_roots(d.zroots + d.zord, d.zord) + ",\n";
    j += "  \"poles\": " + json_roots(d.zroots, d.zord) + ",\n";
    j += "  \"b\": [" + joined(d.num, d.zord + 1) + "],\n";
    j += "  \"a\": [" + joined(d.den, d.zord + 1) + "],\n";
    std::string rows;
    for (const section& s : second_order_sections(d))
        rows += std::string(rows.empty() ? "" : ", ") + "[" + joined(s.data(), 6) + "]";
    j += "  \"sos\": [" + rows + "],\n";
    std::string table;
    // response_rows calls back once per table row; an empty table still yields an empty JSON
    // array.
    response_rows(d, [&](double f, double db) {
        table += std::string(table.empty() ? "" : ",\n    ") + "{\"hz\": " + export_number(f) + ", \"db\": " +
                 export_number(db) + "}";
    });
    j += "  \"response\": [\n    " + table + "\n  ]\n}\n";
    return j;
}
