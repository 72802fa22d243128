#include "scales/ScaleStrips.h"

#include "core/ChartState.h"

namespace Orvane4_4 {

void ShowXScales(ChartState&) {}
void ShowYScales(ChartState&, bool) {}
void ShowYScalesStacked(ChartState&, bool) {}

} // namespace Orvane4_4
