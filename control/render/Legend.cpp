// Interim legend: the rows come with the full legend filling; until then the grid
// keeps the columns and place that layout gave it.
#include "render/Legend.h"

#include "core/ChartState.h"

namespace Orvane4_4 {

void DisplayLegend(ChartState&, bool) {}

} // namespace Orvane4_4
