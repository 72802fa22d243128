#pragma once

#include "platform/Variant.h"

namespace Orvane4_4 {

struct ChartState;

// Profile p's (0-based) Y value at x (displayed units of its X scale), as text in the
// default number form: the sample's own value at an exact X, else a straight line
// between the neighbours (in logarithms on log axes), or a neighbour's value on a
// Boolean scale and in stair mode. Empty text outside the profile's first and last X
// and where a sample involved is NULL. Failures are reported under "ProfileYValue".
platform::Variant ProfileYValue(ChartState& s, short p, double x);

} // namespace Orvane4_4
