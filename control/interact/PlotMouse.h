#pragma once
// The mouse on the visible plot picture: the hit test, the start and the end of a
// rubber band, the zoom-out step of the right button, and the plot events.

namespace Orvane4_4 {

struct ChartState;

// Where a position of the plot picture (twips) lies: whether its x is within the
// plot, whether it is inside a plot band, the 0-based stack hit and the y inside
// that stack's picture (the picture's own y without stacking).
struct PlotHit {
    bool xInRange = false;
    bool inside = false;
    short stack = 0;
    double stackY = 0;
};
PlotHit HitTestPlot(const ChartState& s, double x, double y);

void GraphPictureVisible_MouseDown(ChartState& s, short button, short shift, double x, double y);
void GraphPictureVisible_MouseMove(ChartState& s, short button, short shift, double x, double y);
void GraphPictureVisible_MouseUp(ChartState& s, short button, short shift, double x, double y);
void GraphPictureVisible_Click(ChartState& s);
void GraphPictureVisible_DblClick(ChartState& s);
// Draws the crosshairs again at their last place while crosshair mode is on.
void GraphPictureVisible_Paint(ChartState& s);

} // namespace Orvane4_4
