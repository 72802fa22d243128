#include "scales/Ticks.h"

#include "core/ChartState.h"

namespace Orvane4_4 {

ScaleTicks CalcScaleTicks(bool, bool, bool, double, double min, double max, short)
{
    ScaleTicks t;
    t.Min = min;
    t.Max = max;
    return t;
}

void GenerateXScale(ChartState&, short) {}
void GenerateYScale(ChartState&, short) {}

} // namespace Orvane4_4
