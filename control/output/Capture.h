#pragma once

namespace Orvane4_4 {

struct ChartState;

// Captures the whole chart into picCaptureImage.
void CaptureChartImage(ChartState& s);

} // namespace Orvane4_4
