// The About box.
#include "Orvane4_4.h"
#include "core/ChartState.h"

namespace Orvane4_4 {

void Orvane4Ctl::ShowAboutBox() {}

} // namespace Orvane4_4
