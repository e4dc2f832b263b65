// The question-and-answer loop of the filter designer, and the checks and
// design steps of one cycle, which the command line runs on its options.
#pragma once

#include <istream>

#include "design.h"

// Where the answers of a cycle come from. Each call may replace the value
// with the answer to the question; the console asks, the command line has
// put its options into the design state already and leaves them.
class answer_source {
public:
    virtual void menu(const char* menu, int* value) = 0;
    virtual void number(const char* prompt, double* value) = 0;

protected:
    ~answer_source() = default;
};

// Asks for one specification, checks each answer as it comes and derives
// the quantities the design steps share. Returns false when a menu answer
// is out of range; a refused answer throws specification_error, the end of
// the input end_of_input.
bool specify(design& d, answer_source& answers);

// Runs the design steps on a checked specification; they print the report.
// A design beyond the storage arrays throws storage_too_small, and a step
// may still throw specification_error.
void design_filter(design& d);

// Runs design cycles on the answers read from in until a menu answer is out
// of range or the input ends. Everything is printed on standard output.
void run_dialogue(std::istream& in);

// One cycle on the design state d: asks the questions, checks the answers
// and runs the design steps. Returns false when the dialogue is to end.
bool run_cycle(design& d, std::istream& in);
