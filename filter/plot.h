// A picture of the designed filter: the magnitude response in dB over
// 0 .. rate/2 with the band edges and levels marked, and the pole-zero
// diagram with the unit circle, as one standalone SVG.
#pragma once

#include <string>

#include "design.h"
#include "exports.h"

std::string response_svg(const design& d, const stop_requirement& stop);
