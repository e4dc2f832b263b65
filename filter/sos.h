// The designed filter as a cascade of second-order sections, in the layout
// and order that scipy.signal and MATLAB use.
#pragma once

#include <array>
#include <vector>

#include "design.h"

// b0 b1 b2 a0 a1 a2 of b(z^-1) / a(z^-1), with a0 = 1.
using section = std::array<double, 6>;

// The sections of the designed filter (zroots, zord and gain): every pole
// pair with its nearest zeros, the pairs nearest the unit circle last, a
// first-order section padded with zeros (b2 = a2 = 0), and the gain in the
// first section's numerator.
std::vector<section> second_order_sections(const design& d);
