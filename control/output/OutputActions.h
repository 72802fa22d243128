#pragma once
// The output actions behind the toolbar's Save Image and Export Data buttons.

namespace Orvane4_4 {

struct ChartState;

// Asks for a file and saves the chart as a bitmap or a metafile.
void SaveImageSelected(ChartState& s);
// Exports the chart data to the clipboard or to a file the user picks.
void ExportChartData(ChartState& s);

} // namespace Orvane4_4
