#pragma once
// The whole chart as one picture, held by picCaptureImage until the next capture.

class QWidget;

namespace Orvane4_4 {

struct ChartState;

// Draws the chart anew (with the crosshairs, in crosshair mode) and composes its
// visible parts, each at its own place over the control's back colour, into the
// picture of picCaptureImage, which is the control's inner size. Failures are
// reported under "CaptureChartImage" and the capture goes on with the next part.
// The picture is drawn at the device pixel ratio given (1: as a screen of ratio 1
// shows the chart; a printer's page asks for more), with the same layout at any.
void CaptureChartImage(ChartState& s, double ratio = 1.0);
// Fills the child's place in picCaptureImage with the control's back colour and
// renders the child there, as a copy of the child on that colour.
void CaptureControlImage(ChartState& s, QWidget& child);

} // namespace Orvane4_4
