#pragma once
// The scroll-bar settings and ranges as rendering reaches them.

namespace Orvane4_4 {

struct ChartState;

// Brings the scroll bars in line with the Scrollbars settings on the zoomed axes.
void ApplyScrollbarSettings(ChartState& s);
// Sets the scroll-bar ranges and values from the displayed windows.
void SetScrollProps(ChartState& s);

} // namespace Orvane4_4
