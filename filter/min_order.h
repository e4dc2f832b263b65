// The smallest order of each kind that reaches a stop-band attenuation from
// a stop edge on, from the kind's degree equation.
#pragma once

#include "design.h"

struct order_choice {
    int order;              // the smallest order that meets the requirement
    double reached_db;      // the attenuation it reaches at the stop edge
    double one_less_db;     // what order - 1 reaches there (order > 1 only)
};

// For a checked specification (any order): sets f3 to the stop edge and
// finds the smallest order whose attenuation at f3, and so everywhere beyond
// it in the stop band, is at least attenuation_db, while the pass band keeps
// the ripple of the kind (a Butterworth filter is 3.01 dB down at its pass
// edge). A stop edge outside the stop band, or an attenuation that a
// rippling kind cannot tell from its ripple, is a specification error; an
// order beyond the storage arrays is returned as it is, for the design to
// refuse.
order_choice minimum_order(design& d, double stop_edge, double attenuation_db);
