#pragma once
// The output action behind the toolbar's Save Image button (Export Data's is in
// output/Export.h).

namespace Orvane4_4 {

struct ChartState;

// Asks for a file and saves the chart as a bitmap or a metafile.
void SaveImageSelected(ChartState& s);

} // namespace Orvane4_4
