#pragma once
// Hatching with a profile: fills one profile with samples whose line traces
// vertical and horizontal strokes across a rectangle, then its outline, so that
// the profile's line style and colour are the hatch's look.

namespace Orvane4_4 {
class Orvane4Ctl;
}

namespace tallowby {

// Hatches the rectangle XMin..XMax by YMin..YMax, given in the units of the
// profile's X and Y scale, with profile `ProfileNumber`. The 100 strokes are shared
// between the two directions by the rectangle's size on the screen when the whole
// absolute ranges show in Y stack `YStackNumber`. The profile gets 207 samples:
// the vertical strokes, a break (X 0, Y NULL), the horizontal strokes, a break,
// and the five corners of the outline. A step that cannot be done is skipped (a
// width or height that cannot be computed stays 0; with both 0 every stroke is
// horizontal). Nothing is redrawn: the caller refreshes the chart.
void HatchRectangle(Orvane4_4::Orvane4Ctl& Chart, short ProfileNumber, short YStackNumber, const double& XMin,
                    const double& XMax, const double& YMin, const double& YMax);

} // namespace tallowby
