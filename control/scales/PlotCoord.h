#pragma once

#include "platform/Variant.h"

namespace Orvane4_4 {

struct ChartState;

// The value that X or Y scale i shows at a plot position (twips), as text: plain, or
// formatted as the scale formats values. Empty text when none can be made.
platform::Variant PlotCoordValue(ChartState& s, double position, bool isXAxis, short i, bool formatted);

} // namespace Orvane4_4
