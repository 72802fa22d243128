#pragma once
// The mouse on the scale strips: the Y captions picYLabel(i), the Y strip
// picYScalesVisible and the X strip picXScalesVisible. Each finds the scale under
// the pointer, raises the scale events (or Click and DoubleClick where no Y scale
// is hit), raises CrossHairsLeave once in crosshair mode, and drags one scale
// while the scroll-bar setting of its axis is off. Positions are in the strip's
// own twips; failures are passed over silently and the event is still raised.

namespace Orvane4_4 {

struct ChartState;

void picYLabel_MouseDown(ChartState& s, short index, short button, short shift, double x, double y);
void picYLabel_MouseMove(ChartState& s, short index, short button, short shift, double x, double y);
void picYLabel_MouseUp(ChartState& s, short index, short button, short shift, double x, double y);
void picYLabel_Click(ChartState& s, short index);
void picYLabel_DblClick(ChartState& s, short index);

void picYScalesVisible_MouseDown(ChartState& s, short button, short shift, double x, double y);
void picYScalesVisible_MouseMove(ChartState& s, short button, short shift, double x, double y);
void picYScalesVisible_MouseUp(ChartState& s, short button, short shift, double x, double y);
void picYScalesVisible_Click(ChartState& s);
void picYScalesVisible_DblClick(ChartState& s);

void picXScalesVisible_MouseDown(ChartState& s, short button, short shift, double x, double y);
void picXScalesVisible_MouseMove(ChartState& s, short button, short shift, double x, double y);
void picXScalesVisible_MouseUp(ChartState& s, short button, short shift, double x, double y);
void picXScalesVisible_Click(ChartState& s);
void picXScalesVisible_DblClick(ChartState& s);

// Connects the fifteen handlers to the pictures' signals.
void BindStripMouse(ChartState& s);

} // namespace Orvane4_4
