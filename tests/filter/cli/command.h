// Runs filtdsgn with arguments, and reads what it prints: the options of a
// design, a small JSON reader, and the numbers of the text exports.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "design.h"

struct CommandRun {
    std::string out;
    std::string err;
    int status;  // the exit status; 124 if it ran for a minute, -1 if it did not exit
};

// Runs filtdsgn with the arguments (each passed as it is) in the folder given
// (the current one if empty).
CommandRun run_command(const std::vector<std::string>& args, const std::string& folder = "");

// The options that ask for the same design as the dialogue answers of d.
std::vector<std::string> design_options(const Design& d);

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more);

// A JSON value. Numbers keep their text as well, so that the digits can be
// checked.
struct Json {
    enum Type { null, boolean, number, string, array, object } type = null;
    bool flag = false;
    long double value = 0;
    std::string text;  // a string's content, or a number as written
    std::vector<Json> items;
    std::map<std::string, Json> members;

    const Json& operator[](const std::string& key) const;
    const Json& operator[](size_t index) const { return items.at(index); }
    size_t size() const { return items.size(); }
};

// Reads a whole JSON text by the grammar of RFC 8259; throws
// std::runtime_error at the first place that does not follow it.
Json parse_json(const std::string& text);

// The numbers in text, in order, with the text of each: everything that
// strtold reads at a place where a number may start.
struct Token {
    std::string text;
    long double value;
};
std::vector<Token> number_tokens(const std::string& text);

// True when the token has 17 significant digits and reads back as a double
// whose 17-digit form is the token itself.
bool round_trips(const std::string& token);
