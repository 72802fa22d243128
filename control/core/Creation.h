#pragma once
// How a control comes into being: the start values, the member objects with their
// defaults, the internal variables, and the check of restored profile settings.

namespace Orvane4_4 {

struct ChartState;

void UserControl_Initialize(ChartState& s);
// A new instance: log folder, names, every member object with its defaults, the data
// arrays, then InitChartVariables and the read-out labels.
void InitProperties(ChartState& s);
// Pixel metrics, colours, scale records, flags, zeroed data and the toolbar state.
void InitChartVariables(ChartState& s);
// Puts restored profile line and marker styles back into their ranges.
void ValidateProperties(ChartState& s);
// Connects the control's handlers to the events of its member objects.
void BindMemberEvents(ChartState& s);

} // namespace Orvane4_4
