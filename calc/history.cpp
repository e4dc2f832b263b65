// A ring of the last HISTORY_LINES lines typed at the terminal.

#include "history.h"

#include <cstring>

#include "keys.h"

namespace {

constexpr int HISTORY_LINES = 100;
char lines[HISTORY_LINES][LINE_SIZE];
int count = 0;   // lines held, at most HISTORY_LINES
int newest = -1; // ring index of the newest line
int recall = 0;  // 0 behind the newest line, k: the k-th newest line shown

const char* line_back(int k) { return lines[(newest - (k - 1) + HISTORY_LINES) % HISTORY_LINES]; }

}  // namespace

void history_add(const char* line)
{
    recall = 0;
    if (line[0] == '\0' || (count > 0 && std::strcmp(line_back(1), line) == 0))
        return;
    newest = (newest + 1) % HISTORY_LINES;
    std::strncpy(lines[newest], line, LINE_SIZE - 1);
    lines[newest][LINE_SIZE - 1] = '\0';
    if (count < HISTORY_LINES)
        ++count;
}

const char* history_older()
{
    if (recall >= count)
        return nullptr;
    return line_back(++recall);
}

const char* history_newer()
{
    if (recall == 0)
        return nullptr;
    return --recall == 0 ? "" : line_back(recall);
}

void history_clear()
{
    count = 0;
    newest = -1;
    recall = 0;
}
