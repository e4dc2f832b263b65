// Reader of the fixture tables in tests/data/: text files made by committed
// generator scripts (their first lines, starting with '#', say how). Every
// other non-empty line is one case of whitespace-separated fields, numbers
// written as decimal strings that asctoq and MPFR read exactly as printed.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fixture {

using row = std::vector<std::string>;

// The rows of tests/data/NAME; throws when the file is missing or empty, so a
// table that cannot be read fails the test instead of passing with no cases.
inline std::vector<row> read(const std::string& name) {
    std::ifstream in(std::string(XP_TEST_DATA) + "/" + name);
    if (!in) throw std::runtime_error("cannot open fixture " + name);
    std::vector<row> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        row r;
        for (std::string field; fields >> field;) r.push_back(field);
        if (!r.empty()) rows.push_back(std::move(r));
    }
    if (rows.empty()) throw std::runtime_error("fixture " + name + " has no cases");
    return rows;
}

}  // namespace fixture
