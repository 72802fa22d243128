#pragma once
// Zooming in: the host's zoom window and the application of new windows.

namespace Orvane4_4 {

struct ChartState;

// The host's zoom: every scale shows the share of its absolute range that
// [newXMin, newXMax] and [newYMin, newYMax] take of the named scales' ranges, cut
// at those ranges. A window with an end that is not a number, wholly beyond its
// range or cut down to one value is refused with one message. Every window is
// computed before any is stored; a failure is reported under "SetZoomWindow" and
// changes nothing.
void SetZoomWindow(ChartState& s, double newXMin, double newXMax, short XScaleIndex, double newYMin, double newYMax,
                   short YScaleIndex);

// Applies MinX/MaxX/MinY/MaxY of the used scales: regenerates them, sets the
// scroll bars for a zoomed chart, enables Pan, lays out, renders and raises
// ZoomInComplete. Failures are reported under "SetScalesWithNewMinMax".
void SetScalesWithNewMinMax(ChartState& s);

} // namespace Orvane4_4
