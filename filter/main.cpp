// filtdsgn: designs recursive digital filters, in a dialogue on the console
// when it runs without arguments, from its options when it runs with them.

#include <iostream>

#include "command_line.h"
#include "dialogue.h"

int main(int argc, char** argv)
{
    if (argc > 1)
        return run_command_line(argc, argv);
    run_dialogue(std::cin);
    return 0;
}
