// --plot: the picture is well-formed standalone SVG with labelled axes, its
// response curve agrees with the printed design's response, and the file is
// written whole or not at all.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "command.h"
#include "filter_math.h"
#include "report.h"

namespace {

// One node of the parsed tree. The attributes sit in a map, so a repeated attribute can be caught
// and any attribute looked up by name; text joins all character data directly inside the element,
// across its children, so "<text>a<tspan/>b</text>" gives "ab".
struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;  // the character data directly inside
    std::vector<Element> children;
};

// A small XML reader for what an SVG file holds: the XML declaration,
// comments, elements with quoted attributes, character data with the
// predefined entities. Throws std::runtime_error where the text is not
// well-formed.
class XmlReader {
public:
    explicit XmlReader(const std::string& text) : s_(text) {}

    // The declaration is recognised only at offset 0; after it come blanks and comments, exactly
    // one root element, then only blanks and comments. For example, "<?xml version='1.0'?><!-- c
    // --><svg/>" yields a root named svg with no children.
    Element document()
    {
        if (s_.compare(0, 5, "<?xml") == 0) {
            at_ = s_.find("?>");
            if (at_ == std::string::npos)
                fail("unterminated declaration");
            at_ += 2;
        }
        skip_misc();
        Element root = element();
        skip_misc();
        if (at_ != s_.size())
            fail("content after the root element");
        return root;
    }

private:
    // Held by reference, so the text must outlive the reader; at its use below, the string
    // returned by read_file lives until the end of the full expression, which covers document().
    const std::string& s_;
    // The read position shared by every step; each step advances it past what it consumed, and
    // fail reports it as the offset.
    size_t at_ = 0;

    [[noreturn]] void fail(const std::string& what)
    {
        throw std::runtime_error("XML: " + what + " at offset " + std::to_string(at_));
    }
    void blanks()
    {
        while (at_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[at_])))
            ++at_;
    }
    void skip_misc()
    {
        for (;;) {
            blanks();
            if (s_.compare(at_, 4, "<!--") != 0)
                return;
            at_ = s_.find("-->", at_);
            if (at_ == std::string::npos)
                fail("unterminated comment");
            at_ += 3;
        }
    }
    // Accepts letters, digits and "-_:." but not a leading digit or hyphen, so "xlink:href" or
    // "data-hz" is one name and "1x" fails.
    std::string name()
    {
        const size_t start = at_;
        while (at_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[at_])) || s_[at_] == '-' ||
                                   s_[at_] == '_' || s_[at_] == ':' || s_[at_] == '.'))
            ++at_;
        if (at_ == start || std::isdigit(static_cast<unsigned char>(s_[start])) || s_[start] == '-')
            fail("a name expected");
        return s_.substr(start, at_ - start);
    }
    // Character data: '<' never, '&' only as an entity.
    std::string characters(char end)
    {
        std::string text;
        while (at_ < s_.size() && s_[at_] != end) {
            if (s_[at_] == '<')
                fail("'<' in character data");
            if (s_[at_] == '&') {
                // Only the five predefined entities are accepted, and they are kept as written:
                // "&amp;" stays five characters in the returned text.
                static const char* const entities[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
                bool known = false;
                for (const char* e : entities)
                    known = known || s_.compare(at_, std::strlen(e), e) == 0;
                if (!known)
                    fail("an unknown entity");
            }
            text += s_[at_++];
        }
        return text;
    }
    // Reads the start tag with its attributes, then the content up to the matching end tag. A
    // self-closing tag returns at once with no text or children.
    Element element()
    {
        if (at_ >= s_.size() || s_[at_] != '<')
            fail("an element expected");
        ++at_;
        Element e;
        e.name = name();
        for (;;) {
            blanks();
            if (s_.compare(at_, 2, "/>") == 0) {
                at_ += 2;
                return e;
            }
            if (at_ < s_.size() && s_[at_] == '>') {
                ++at_;
                break;
            }
            const std::string attribute = name();
            blanks();
            if (at_ >= s_.size() || s_[at_] != '=')
                fail("'=' expected after " + attribute);
            ++at_;
            blanks();
            // Either quote character opens a value, and the value runs to the same character, so
            // "a='say \"x\"'" is allowed.
            const char quote = at_ < s_.size() ? s_[at_] : 0;
            if (quote != '"' && quote != '\'')
                fail("a quoted value expected");
            ++at_;
            const std::string value = characters(quote);
            if (at_ >= s_.size())
                fail("unterminated value");
            ++at_;
            // emplace leaves the map unchanged and reports false when the name is already there.
            if (!e.attributes.emplace(attribute, value).second)
                fail("attribute " + attribute + " twice");
        }
        for (;;) {
            e.text += characters('<');
            if (at_ >= s_.size())
                fail("unclosed element " + e.name);
            // skip_misc also eats the blanks after the comment, so they never reach the element's
            // text.
            if (s_.compare(at_, 4, "<!--") == 0) {
                skip_misc();
                continue;
            }
            if (s_.compare(at_, 2, "</") == 0) {
                at_ += 2;
                if (name() != e.name)
                    fail("end tag does not match " + e.name);
                blanks();
                if (at_ >= s_.size() || s_[at_] != '>')
                    fail("'>' expected");
                ++at_;
                return e;
            }
            e.children.push_back(element());
        }
    }
};

// Depth-first, parent before children, in document order. The pointers point into the tree, which
// must stay alive while they are used.
void collect(const Element& e, std::vector<const Element*>& all)
{
    all.push_back(&e);
    for (const Element& child : e.children)
        collect(child, all);
}

// Returns the first match in the order collect gave, or null when no element has that id.
const Element* with_id(const std::vector<const Element*>& all, const std::string& id)
{
    for (const Element* e : all) {
        const auto found = e->attributes.find("id");
        if (found != e->attributes.end() && found->second == id)
            return e;
    }
    return nullptr;
}

// An unreadable file gives an empty string, which document() then rejects with "an element
// expected".
std::string read_file(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// mkdtemp replaces the Xs to make a fresh folder; the destructor removes it with everything
// written into it, even when an assertion ends the test early.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        char name[] = "/tmp/filtdsgn_plot_XXXXXX";
        if (!mkdtemp(name))
            throw std::runtime_error("cannot make a temporary folder");
        path = name;
    }
    ~TemporaryFolder() { std::filesystem::remove_all(path); }
    std::string path;
};

class Picture : public testing::TestWithParam<Design> {};

TEST_P(Picture, IsStandaloneSvgWhoseCurveIsTheResponse)
{
    const Design& d = GetParam();
    TemporaryFolder folder;
    const std::string file = folder.path + "/response.svg";
    const CommandRun run = run_command(with(design_options(d), {"--plot", file}));
    ASSERT_EQ(run.status, 0) << run.err;
    const Report r = parse_report(run.out);

    const Element svg = XmlReader(read_file(file)).document();
    EXPECT_EQ(svg.name, "svg");
    EXPECT_EQ(svg.attributes.at("xmlns"), "http://www.w3.org/2000/svg");
    EXPECT_TRUE(svg.attributes.count("width") && svg.attributes.count("height") && svg.attributes.count("viewBox"));
    std::vector<const Element*> all;
    collect(svg, all);
    std::string texts;
    for (const Element* e : all)
        if (e->name == "text")
            texts += e->text + "\n";
    for (const char* label : {"frequency (Hz)", "magnitude (dB)", "Re z", "Im z"})
        EXPECT_NE(texts.find(label), std::string::npos) << label;
    for (const Element* e : all)
        EXPECT_TRUE(e->name != "image" && e->name != "script" && !e->attributes.count("href") &&
                    !e->attributes.count("xlink:href"))
            << "the picture refers to something outside itself: " << e->name;

    // The curve's pixels back in hertz and decibels, through the frame.
    const Element* frame = with_id(all, "frame");
    const Element* curve = with_id(all, "response");
    ASSERT_TRUE(frame && curve);
    // The frame maps hertz and decibels linearly onto pixels. With x0 60, width 800 and 0 to 5000
    // Hz, x 460 is 2500 Hz; with y0 20, height 400, top 0 dB and bottom -100 dB, y 220 is -50 dB.
    const long double x0 = std::stold(frame->attributes.at("x")), y0 = std::stold(frame->attributes.at("y"));
    const long double width = std::stold(frame->attributes.at("width"));
    const long double height = std::stold(frame->attributes.at("height"));
    long double f_low, f_high, db_top, db_bottom;
    std::istringstream(frame->attributes.at("data-hz")) >> f_low >> f_high;
    std::istringstream(frame->attributes.at("data-db")) >> db_top >> db_bottom;
    EXPECT_EQ(f_low, 0);
    EXPECT_NEAR(f_high, d.fs / 2, 1e-9L * d.fs);
    std::istringstream points(curve->attributes.at("points"));
    std::vector<std::pair<long double, long double>> curve_points;
    long double x, y;
    // Points are "x,y" pairs; the char takes the comma, and reading stops at the first pair that
    // does not parse.
    char comma;
    while (points >> x >> comma >> y)
        curve_points.push_back({f_low + (x - x0) / width * (f_high - f_low),
                                db_top - (y - y0) / height * (db_top - db_bottom)});
    ASSERT_GE(curve_points.size(), 200u);
    EXPECT_NEAR(curve_points.front().first, 0, 1e-6L * d.fs);
    EXPECT_NEAR(curve_points.back().first, d.fs / 2, 1e-6L * d.fs);
    // A pixel coordinate is printed to a thousandth: that much frequency and
    // level, and how far the level moves over that frequency.
    const long double df = 0.0006L / width * (f_high - f_low);
    // 0.0006 is a little over the half-thousandth that rounding can move a coordinate. For
    // example, width 800 over 5000 Hz gives df of 0.00375 Hz.
    const long double ddb = 0.0006L / height * (db_top - db_bottom);
    int checked = 0;
    // The assertion above guarantees at least 200 points, so the step is at least 4 and never 0;
    // about 50 points are sampled across the whole curve.
    for (size_t i = 0; i < curve_points.size(); i += curve_points.size() / 50) {
        const auto [f, level] = curve_points[i];
        const long double expected = db(response(r, d, f));
        // A level outside the panel is drawn clamped to its edge, so it cannot be compared.
        if (!(expected < db_top - 1e-3L && expected > db_bottom + 1e-3L))
            continue;  // drawn at the panel's edge
        // Half the change over plus and minus df bounds how far the level can move within the
        // frequency rounding.
        const long double slope = std::fabs(db(response(r, d, f + df)) - db(response(r, d, f - df))) / 2;
        EXPECT_NEAR(level, expected, ddb + slope + 2 * response_tolerance_db(r, d, f) + 1e-6L)
            << "at " << f << " Hz";
        ++checked;
    }
    EXPECT_GE(checked, 10);
}

// Picks designs by name, in the order of the list. A name missing from chosen_designs drops out,
// and the count check reports it.
std::vector<Design> pictured_designs()
{
    std::vector<Design> some;
    for (const char* name : {"butterworth_low_pass_8", "chebyshev_band_pass_4", "elliptic_low_pass_6",
                             "elliptic_band_stop_3", "chebyshev_high_pass_7"})
        for (const Design& d : chosen_designs())
            if (std::string(d.name) == name)
                some.push_back(d);
    EXPECT_EQ(some.size(), 5u);
    return some;
}

INSTANTIATE_TEST_SUITE_P(Designs, Picture, testing::ValuesIn(pictured_designs()), design_name);

// The picture goes to a temporary file beside its place and is renamed
// onto it: a refused design or an unwritable place leaves an older file as
// it was and no stray file beside it.
TEST(PictureFile, IsWrittenWholeOrNotAtAll)
{
    TemporaryFolder folder;
    const std::string file = folder.path + "/response.svg";
    std::ofstream(file) << "older picture";
    const CommandRun refused = run_command({"--pass", "6000", "--plot", file});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(read_file(file), "older picture");
    // The folder for the file does not exist, so nothing can be placed there and the run fails
    // before printing any design.
    const CommandRun nowhere = run_command({"--plot", folder.path + "/no such folder/response.svg"});
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_EQ(nowhere.out, "");
    EXPECT_NE(nowhere.err.find("filtdsgn: cannot write"), std::string::npos) << nowhere.err;
    // The target is the folder itself, which a file cannot replace; the run must fail and leave
    // nothing in the folder.
    const CommandRun onto_folder = run_command({"--plot", folder.path});
    EXPECT_EQ(onto_folder.status, 1);
    EXPECT_EQ(onto_folder.out, "");
    // Only the older response.svg should remain after the three failed runs.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path))
        ++files;
    EXPECT_EQ(files, 1u) << "a temporary file was left behind";
    // Written in the current folder under a bare name, with the usual
    // permissions rather than a temporary file's private ones.
    const CommandRun here = run_command({"--plot", "here.svg", "--format", "sos"}, folder.path);
    EXPECT_EQ(here.status, 0) << here.err;
    const auto permissions = std::filesystem::status(folder.path + "/here.svg").permissions();
    // A file readable by others shows the picture was not left with a temporary file's owner-only
    // permissions.
    EXPECT_NE(permissions & std::filesystem::perms::others_read, std::filesystem::perms::none);
}

}  // namespace
