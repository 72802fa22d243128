#pragma once
// The markers of one profile: a marker at every m-th sample, drawn as one
// pre-rendered picture of the marker stamped at each position.

#include "render/ProfileLines.h"

namespace platform {
class PictureBox;
}

namespace Orvane4_4 {

struct ChartState;

struct MarkerJob : SampleSeries {
    PixelBox box;
    // The displayed ranges in scaled units: a marker outside both is left out.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    int style = 1;
    int size = 1;
    int profile = 0; // from 0, for the step texts
};

// Draws the markers with the picture's pen as it stands (width 1, solid fill in
// FillColor, outline in ForeColor with the picture's DrawStyle). NULL samples,
// samples outside both displayed ranges and repeats of the last drawn position are
// left out; values that are not positive on a log axis are reported under
// "DrawPlot"; an unknown style is reported once per pass and nothing is drawn.
void DrawProfileMarkers(ChartState& s, platform::PictureBox& pic, const MarkerJob& job);

// Draws one marker centred on pixel (cx, cy) of a surface in pixel mode with its
// current pen. Returns false (drawing nothing) for an unknown style.
bool DrawMarkerShape(platform::PictureBox& pic, int style, int size, int cx, int cy);

// A diamond `size` pixels from pixel (cx, cy) of a surface's inner area (whatever
// its scale mode) to its tips, inside in the fill colour, its outline one pixel
// wide in the fore colour and dashed as the pen is along each side, drawn at device
// resolution on a surface that draws at a device pixel ratio above 1. Returns
// false, drawing nothing, at ratio 1, with an invisible pen or a size below 1: the
// diamond is then drawn ring by ring.
bool DrawDeviceDiamond(platform::PictureBox& pic, int size, int cx, int cy);

// A triangle pointing up, drawn as DrawDeviceDiamond draws a diamond: solid and
// symmetric about its middle column, filling its box of ratio 1, with a solid pen at
// a device pixel ratio above 1; false otherwise (then drawn ring by ring).
bool DrawDeviceTriangle(platform::PictureBox& pic, int size, int cx, int cy);

} // namespace Orvane4_4
