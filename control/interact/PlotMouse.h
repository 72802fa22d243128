#pragma once
// The mouse on the visible plot picture: the hit test, crosshair following, the
// rubber band, the pan steps, the zoom-out step of the right button and the plot
// events; and the mouse on the control's own surface.

namespace platform {
class PictureBox;
}

namespace Orvane4_4 {

struct ChartState;

// Keeps a position (x, y in the twips of picture `pic`) as the control's mouse
// position (MouseXPos, MouseYPos: the control's twips).
void StoreMousePosition(ChartState& s, const platform::PictureBox& pic, double x, double y);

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
// The control's own surface (positions in control twips): the press keeps the
// position for Click and DoubleClick; a move in crosshair mode raises one
// CrossHairsLeave until the crosshairs move again.
void UserControl_MouseDown(ChartState& s, short button, short shift, double x, double y);
void UserControl_MouseMove(ChartState& s, short button, short shift, double x, double y);
void UserControl_Click(ChartState& s);
void UserControl_DblClick(ChartState& s);
// CrossHairsLeave, once per exit from the plot while crosshair mode is on.
void RaiseCrossHairsLeave(ChartState& s);

// Draws the crosshairs again at their last place while crosshair mode is on.
void GraphPictureVisible_Paint(ChartState& s);

} // namespace Orvane4_4
