// The exports against the dialogue's report of the same design, for every
// chosen and swept design of the math checks: the coefficients are the
// printed ones, the zeros and poles are the printed roots, the sections
// multiply out to the coefficients and give the response table, and every
// number reads back as the double it was printed from.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <map>

#include "command.h"
#include "filter_math.h"
#include "report.h"

namespace {

// The JSON export of a design, run once per test program; null when the
// design is refused (the dialogue's report then has its complaint).
const Json& exported(const Design& d)
{
    static std::map<std::string, Json> runs;
    const auto found = runs.find(d.name);
    if (found != runs.end())
        return found->second;
    const CommandRun run = run_command(with(design_options(d), {"--format", "json"}));
    Json json;
    if (run.status == 0)
        json = parse_json(run.out);
    else
        EXPECT_EQ(run.out, "") << "a refused design prints nothing on standard output";
    return runs.emplace(d.name, json).first->second;
}

std::vector<long double> values(const Json& array)
{
    std::vector<long double> v;
    for (const Json& item : array.items)
        v.push_back(item.value);
    return v;
}

std::vector<cplx> roots(const Json& array)
{
    std::vector<cplx> v;
    for (const Json& pair : array.items)
        v.emplace_back(pair[0].value, pair[1].value);
    return v;
}

// Both the report and the export, or a skip when the design has no clean
// report (a refusal or an error report inside it).
class Exports : public testing::TestWithParam<Design> {
protected:
    void SetUp() override
    {
        report = &design_report(GetParam());
        if (!report->complaints.empty())
            GTEST_SKIP() << "the report has a complaint: " << report->complaints[0];
        json = &exported(GetParam());
        ASSERT_EQ(json->type, Json::object) << "the design was refused on the command line";
    }
    const Report* report = nullptr;
    const Json* json = nullptr;
};

// The table prints 10 significant digits; half a unit of the last, and the
// rounding of the computation that gave the compared value (a coefficient
// that cancels to 0 in one expansion is a few units of its terms in another).
void expect_printed(long double exported, long double printed, const std::string& what, long double rounding = 0)
{
    EXPECT_LE(std::fabs(exported - printed), 5.0001e-10L * std::fabs(exported) + rounding + 1e-300L)
        << what << ": exported " << exported << ", printed " << printed;
}

void coefficients_and_gain_are_the_printed_ones(const Design& design, const Report& report, const Json& json)
{
    const auto b = values(json["b"]);
    const auto a = values(json["a"]);
    ASSERT_EQ(b.size(), report.num.size());
    ASSERT_EQ(a.size(), report.den.size());
    for (size_t i = 0; i < b.size(); ++i) {
        expect_printed(b[i], report.num[i], std::string("b").append(std::to_string(i)));
        expect_printed(a[i], report.den[i], std::string("a").append(std::to_string(i)));
    }
    const long double gain = json["gain"].value;
    EXPECT_LE(std::fabs(gain - report.gain), 5.0001e-14L * std::fabs(gain));
    EXPECT_EQ(json["order"].value, design.order);
}

// Each exported root is one of the printed ones (to their 14 digits), each
// printed one is used once.
void expect_same_roots(std::vector<cplx> exported, std::vector<cplx> printed, const char* what)
{
    ASSERT_EQ(exported.size(), printed.size()) << what;
    for (const cplx& root : exported) {
        size_t best = 0;
        for (size_t j = 1; j < printed.size(); ++j)
            if (std::abs(printed[j] - root) < std::abs(printed[best] - root))
                best = j;
        ASSERT_FALSE(printed.empty());
        EXPECT_LE(std::abs(printed[best] - root), 5e-14L * (std::fabs(root.real()) + std::fabs(root.imag())) + 1e-15L)
            << what << " " << root << " is not printed; nearest " << printed[best];
        printed.erase(printed.begin() + static_cast<long>(best));
    }
}

void zeros_and_poles_are_the_printed_roots(const Design&, const Report& report, const Json& json)
{
    expect_same_roots(roots(json["zeros"]), report.zeros, "zero");
    expect_same_roots(roots(json["poles"]), report.poles, "pole");
}

using Section = std::array<long double, 6>;

std::vector<Section> sections(const Json& sos)
{
    std::vector<Section> rows;
    for (const Json& row : sos.items) {
        EXPECT_EQ(row.size(), 6u);
        Section s{};
        for (size_t j = 0; j < 6 && j < row.size(); ++j)
            s[j] = row[j].value;
        rows.push_back(s);
    }
    return rows;
}

std::vector<long double> multiply(const std::vector<long double>& p, const long double* q)
{
    std::vector<long double> r(p.size() + 2, 0.0L);
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = 0; j < 3; ++j)
            r[i + j] += p[i] * q[j];
    return r;
}

// The rows are b0 b1 b2 1 a1 a2, as many as (order + 1) / 2, with a
// first-order section padded at the end (b2 = a2 = 0); multiplied out they
// give the numerator and denominator to the rounding of the products.
void sections_multiply_out_to_the_coefficients(const Design&, const Report& report, const Json& json)
{
    const auto rows = sections(json["sos"]);
    const int order = report.order;
    ASSERT_EQ(rows.size(), static_cast<size_t>((order + 1) / 2));
    std::vector<long double> b = {1.0L}, a = {1.0L};
    for (const Section& s : rows) {
        EXPECT_EQ(s[3], 1.0L);
        b = multiply(b, &s[0]);
        a = multiply(a, &s[3]);
    }
    // An odd order leaves one factor z^-1 too many, with a zero coefficient.
    for (size_t i = order + 1; i < b.size(); ++i) {
        EXPECT_EQ(b[i], 0.0L) << "b" << i;
        EXPECT_EQ(a[i], 0.0L) << "a" << i;
    }
    const auto zero_scale = expansion_scale(report.zeros);
    const auto pole_scale = expansion_scale(report.poles);
    const auto b_export = values(json["b"]);
    const auto a_export = values(json["a"]);
    const long double gain = std::fabs(json["gain"].value);
    for (int i = 0; i <= order; ++i) {
        const long double b_rounding = 8 * order * DBL_EPSILON * gain * zero_scale[i];
        const long double a_rounding = 8 * order * DBL_EPSILON * pole_scale[i];
        EXPECT_NEAR(b[i], b_export[i], b_rounding) << "b" << i;
        EXPECT_NEAR(a[i], a_export[i], a_rounding) << "a" << i;
        expect_printed(b[i], report.num[i], std::string("sections' b").append(std::to_string(i)), b_rounding);
        expect_printed(a[i], report.den[i], std::string("sections' a").append(std::to_string(i)), a_rounding);
    }
}

// Sections come in the order the engineers' tools give them: the last holds
// the poles nearest the unit circle, and so on toward the first.
void sections_end_with_the_poles_nearest_the_unit_circle(const Design&, const Report&, const Json& json)
{
    const auto rows = sections(json["sos"]);
    long double previous = -1;
    for (const Section& s : rows) {
        // The poles of 1 + a1 z^-1 + a2 z^-2, or the one of 1 + a1 z^-1.
        const long double a1 = s[4], a2 = s[5];
        const cplx root = std::sqrt(cplx(a1 * a1 - 4 * a2, 0));
        const cplx p1 = (-a1 + root) / 2.0L, p2 = (-a1 - root) / 2.0L;
        const long double distance = std::min(std::fabs(1 - std::abs(p1)), std::fabs(1 - std::abs(p2)));
        if (previous >= 0) {
            EXPECT_LE(distance, previous + 1e-12L) << "a section after one with poles nearer the circle";
        }
        previous = distance;
    }
}

// |H| from the sections at the 21 frequencies of the report's table, which
// prints two decimals; a row at a zero of the filter (-999.99, or the
// Nyquist row's rounding of sin pi) is deep in the sections too.
void section_response_is_the_response_table(const Design& design, const Report& report, const Json& json)
{
    const Design& d = design;
    const auto rows = sections(json["sos"]);
    ASSERT_EQ(report.table.size(), 21u);
    const Json& table = json["response"];
    ASSERT_EQ(table.size(), 21u);
    for (size_t i = 0; i < 21; ++i) {
        const TableRow& row = report.table[i];
        const cplx z1 = 1.0L / unit_circle(d, row.frequency);
        cplx h = 1;
        for (const Section& s : rows)
            h *= (s[0] + z1 * (s[1] + z1 * s[2])) / (s[3] + z1 * (s[4] + z1 * s[5]));
        const long double level = db(std::abs(h));
        if (row.db < -200) {
            EXPECT_LT(level, -100) << "at " << row.frequency << " Hz";
        } else {
            EXPECT_NEAR(level, row.db, 0.005L + response_tolerance_db(report, d, row.frequency))
                << "at " << row.frequency << " Hz";
        }
        // The JSON table is the printed one before its rounding.
        EXPECT_NEAR(table[i]["hz"].value, row.frequency, 0.05L);
        EXPECT_NEAR(table[i]["db"].value, row.db, 0.005L + 1e-9L * std::fabs(row.db));
    }
}

void expect_round_trips(const Json& value, const std::string& path)
{
    if (value.type == Json::number && value.text.find_first_of(".eE") != std::string::npos) {
        EXPECT_TRUE(round_trips(value.text)) << path << " = " << value.text;
    }
    for (size_t i = 0; i < value.items.size(); ++i)
        expect_round_trips(value.items[i], path + "[" + std::to_string(i) + "]");
    for (const auto& [key, member] : value.members)
        expect_round_trips(member, path + "." + key);
}

void every_number_has_17_digits_and_reads_back(const Design&, const Report&, const Json& json)
{
    expect_round_trips(json, "json");
}

// One test per design, so that each design's program runs happen once.
TEST_P(Exports, AgreeWithTheReport)
{
    {
        SCOPED_TRACE("CoefficientsAndGainAreThePrintedOnes");
        coefficients_and_gain_are_the_printed_ones(GetParam(), *report, *json);
    }
    {
        SCOPED_TRACE("ZerosAndPolesAreThePrintedRoots");
        zeros_and_poles_are_the_printed_roots(GetParam(), *report, *json);
    }
    {
        SCOPED_TRACE("SectionsMultiplyOutToTheCoefficients");
        sections_multiply_out_to_the_coefficients(GetParam(), *report, *json);
    }
    {
        SCOPED_TRACE("SectionsEndWithThePolesNearestTheUnitCircle");
        sections_end_with_the_poles_nearest_the_unit_circle(GetParam(), *report, *json);
    }
    {
        SCOPED_TRACE("SectionResponseIsTheResponseTable");
        section_response_is_the_response_table(GetParam(), *report, *json);
    }
    {
        SCOPED_TRACE("EveryNumberHas17DigitsAndReadsBack");
        every_number_has_17_digits_and_reads_back(GetParam(), *report, *json);
    }
}

const std::vector<Design>& all_designs()
{
    static std::vector<Design> designs = [] {
        std::vector<Design> all = chosen_designs();
        const auto& swept = swept_designs();
        all.insert(all.end(), swept.begin(), swept.end());
        return all;
    }();
    return designs;
}

INSTANTIATE_TEST_SUITE_P(Designs, Exports, testing::ValuesIn(all_designs()), design_name);

// The text formats carry the very numbers of the JSON export, in their own
// layouts: sos one row of six per section, zpk and ba as assignments that
// Python and MATLAB/Octave both read.
class TextFormats : public testing::TestWithParam<Design> {};

std::vector<std::string> texts(const Json& array)
{
    std::vector<std::string> t;
    for (const Json& item : array.items) {
        if (item.type == Json::array) {
            for (const Json& inner : item.items)
                t.push_back(inner.text);
        } else {
            t.push_back(item.text);
        }
    }
    return t;
}

std::vector<std::string> texts(const std::vector<Token>& tokens)
{
    std::vector<std::string> t;
    for (const Token& token : tokens)
        t.push_back(token.text.front() == '+' ? token.text.substr(1) : token.text);
    return t;
}

TEST_P(TextFormats, CarryTheJsonNumbers)
{
    const Json& json = exported(GetParam());
    ASSERT_EQ(json.type, Json::object);
    const CommandRun sos = run_command(with(design_options(GetParam()), {"--format", "sos"}));
    ASSERT_EQ(sos.status, 0) << sos.err;
    EXPECT_EQ(texts(number_tokens(sos.out)), texts(json["sos"]));
    size_t lines = 0;
    for (const char c : sos.out)
        lines += c == '\n';
    EXPECT_EQ(lines, json["sos"].size());

    const CommandRun zpk = run_command(with(design_options(GetParam()), {"--format", "zpk"}));
    ASSERT_EQ(zpk.status, 0) << zpk.err;
    std::vector<std::string> expected = texts(json["zeros"]);
    const auto poles = texts(json["poles"]);
    expected.insert(expected.end(), poles.begin(), poles.end());
    expected.push_back(json["gain"].text);
    EXPECT_EQ(texts(number_tokens(zpk.out)), expected);
    EXPECT_EQ(zpk.out.rfind("z = [", 0), 0u);
    EXPECT_NE(zpk.out.find("];\np = ["), std::string::npos);
    EXPECT_NE(zpk.out.find("];\nk = "), std::string::npos);

    const CommandRun ba = run_command(with(design_options(GetParam()), {"--format", "ba"}));
    ASSERT_EQ(ba.status, 0) << ba.err;
    expected = texts(json["b"]);
    const auto a = texts(json["a"]);
    expected.insert(expected.end(), a.begin(), a.end());
    EXPECT_EQ(texts(number_tokens(ba.out)), expected);
    EXPECT_EQ(ba.out.rfind("b = [", 0), 0u);
    EXPECT_NE(ba.out.find("];\na = ["), std::string::npos);
}

std::vector<Design> text_format_designs()
{
    std::vector<Design> some;
    for (const Design& d : chosen_designs())
        if (d.order % 2 == 1 || d.kind == Kind::elliptic)
            some.push_back(d);
    return some;
}

INSTANTIATE_TEST_SUITE_P(Designs, TextFormats, testing::ValuesIn(text_format_designs()), design_name);

}  // namespace
