#pragma once
// Range repair and tick generation of one scale.

#include "scales/ScaleState.h"

namespace Orvane4_4 {

struct ChartState;

// Chooses the major ticks of a range; see the tick tables in Ticks.cpp.
ScaleTicks CalcScaleTicks(bool logScale, bool dateTimeScale, bool keepInterval, double previousStep, double min, double max,
                          short labelCount);

// Repair the displayed range of X or Y scale i (0..9) and redraw its scale picture.
// An index outside 0..9 raises error 9.
void GenerateXScale(ChartState& s, short i);
void GenerateYScale(ChartState& s, short i);

} // namespace Orvane4_4
