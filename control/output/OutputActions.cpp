// The toolbar's output actions. Saving pictures and exporting data are not built
// yet: the buttons raise their events and then do nothing more.
#include "output/OutputActions.h"

#include "core/ChartState.h"

namespace Orvane4_4 {

void SaveImageSelected(ChartState&) {}
void ExportChartData(ChartState&) {}

} // namespace Orvane4_4
