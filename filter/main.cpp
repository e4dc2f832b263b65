// filtdsgn: designs recursive digital filters in a dialogue on the console.

#include <iostream>

#include "dialogue.h"

int main()
{
    run_dialogue(std::cin);
    return 0;
}
