// Interim scroll-bar procedures: with no zoom or pan yet no axis is ever zoomed,
// so neither has anything to change.
#include "interact/Scrollbars.h"

#include "core/ChartState.h"

namespace Orvane4_4 {

void ApplyScrollbarSettings(ChartState&) {}
void SetScrollProps(ChartState&) {}

} // namespace Orvane4_4
