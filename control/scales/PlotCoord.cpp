#include "scales/PlotCoord.h"

#include "core/ChartState.h"

namespace Orvane4_4 {

platform::Variant PlotCoordValue(ChartState&, double, bool, short, bool)
{
    return platform::Variant(QString());
}

} // namespace Orvane4_4
