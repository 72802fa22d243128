#pragma once
// The whole chart as one picture, held by picCaptureImage until the next capture.

class QWidget;

namespace Orvane4_4 {

struct ChartState;

// Draws the chart anew (with the crosshairs, in crosshair mode) and composes its
// visible parts, each at its own place over the control's back colour, into the
// picture of picCaptureImage, which is the control's inner size. Failures are
// reported under "CaptureChartImage" and the capture goes on with the next part.
void CaptureChartImage(ChartState& s);
// Fills the child's place in picCaptureImage with the control's back colour and
// renders the child there, as a copy of the child on that colour.
void CaptureControlImage(ChartState& s, QWidget& child);

} // namespace Orvane4_4
