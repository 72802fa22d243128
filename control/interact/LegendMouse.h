#pragma once
// The mouse on the legend grid and on the control's own surface: the grid's
// viewport events become the legend events with the profile or the Y scale of the
// row under the mouse; the grid's scroll position is kept for the next fill.

class QTableView;

namespace Orvane4_4 {

struct ChartState;

// The row under y (viewport pixels): the row before the first whose top lies
// below y; the last row when none does; -1 for a grid without rows or above the
// first row.
int LegendRowAt(const QTableView& grid, int y);

// y is in viewport pixels. A left press takes the grid's current row (the press
// has made the row under the mouse current); every other event the row under y.
void LegendGrid_MouseDown(ChartState& s, short button, short shift, double x, int y);
void LegendGrid_MouseMove(ChartState& s, short button, short shift, double x, int y);
void LegendGrid_MouseUp(ChartState& s, short button, short shift, double x, int y);
void LegendGrid_Click(ChartState& s);
void LegendGrid_DblClick(ChartState& s);
void LegendGrid_Scroll(ChartState& s);

// Routes the legend grid's viewport events and scrolling, and the mouse on the
// control's own surface, to their handlers.
void BindSurfaceAndLegendMouse(ChartState& s);

} // namespace Orvane4_4
