#include "scales/AbsoluteRanges.h"

#include "core/ChartState.h"

namespace Orvane4_4 {

void CalculateAbsXY(ChartState&) {}

} // namespace Orvane4_4
