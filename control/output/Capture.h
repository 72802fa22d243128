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
// Renders one child into picCaptureOneControl and copies it into picCaptureImage
// at the child's position.
void CaptureControlImage(ChartState& s, QWidget& child);

} // namespace Orvane4_4
