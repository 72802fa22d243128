#pragma once
// The redraw road: from the pending flags that setters leave to a drawn chart.

namespace Orvane4_4 {

struct ChartState;

// Notes scale changes since the last refresh, marks a redraw as pending and runs
// the paint handler; when it returns every child holds its new drawing.
void RefreshChart(ChartState& s);
// Lays out and renders with the displayed ranges as they stand.
void RedrawChart(ChartState& s);
// The paint handler: a pending redraw, then the parts of a pending toolbar action.
// Every failure is reported under "UserControl_Paint" and the other pending work
// still runs; nothing escapes to the caller.
void UserControl_Paint(ChartState& s);
// Whether the paint handler has anything to do.
bool PaintWorkPending(const ChartState& s);
void UserControl_Show(ChartState& s);
// Design time: lays out and renders. Run time: raises Resize only.
void UserControl_Resize(ChartState& s);

} // namespace Orvane4_4
