// The toolbar's Save Image action. Saving pictures is not built yet: the button
// raises its event and then does nothing more.
#include "output/OutputActions.h"

#include "core/ChartState.h"

namespace Orvane4_4 {

void SaveImageSelected(ChartState&) {}

} // namespace Orvane4_4
