#pragma once
// The scroll bars: their settings, their ranges from the displayed windows, the
// synchronisation of the scales of an axis, and the handlers of the bars.

#include "render/ScrollbarSettings.h"

namespace Orvane4_4 {

struct ChartState;

// Brings the scroll bars in line with the Scrollbars settings on the zoomed axes.
// Failures are reported under "ApplyScrollbarSettings".
void ApplyScrollbarSettings(ChartState& s);
// Hides every vertical bar.
void HideVerticalBars(ChartState& s);
// Hides every vertical bar, then, while the vertical bars are to be shown, shows the
// bar of each visible stack (with stacking) or the first.
void ShowVerticalBars(ChartState& s);
// Sets the scroll-bar ranges and values from the displayed windows, hides the bar
// of an axis shown in full and records XZoomed and YZoomed (with Y stacking,
// YZoomed when any visible stack is zoomed). Reports under "SetScrollProps".
void SetScrollProps(ChartState& s);

// Moves X scale 1 by delta (decades on a log scale) and lines the other X scales
// up with it; the Y twin works on the stack DragIndex with stacking. Both leave
// KeepInterval set on their axis and set the bar's value.
void SyncAllXScales(ChartState& s, double delta);
void SyncAllYScales(ChartState& s, double delta);

// The handlers of HScroll1 and VScroll1(index): move the windows of the axis from
// the bar's value, redraw without layout and raise XScroll or YScroll.
void HScroll(ChartState& s);
void VScroll(ChartState& s, short index);

} // namespace Orvane4_4
