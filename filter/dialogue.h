// The question-and-answer loop of the filter designer.
#pragma once

#include <istream>

#include "design.h"

// Runs design cycles on the answers read from in until a menu answer is out
// of range or the input ends. Everything is printed on standard output.
void run_dialogue(std::istream& in);

// One cycle on the design state d: asks the questions, checks the answers
// and runs the design steps. Returns false when the dialogue is to end.
bool run_cycle(design& d, std::istream& in);
