/*
 * Binds one axis's arrays by reference, so writes through the view change the chart state, and
 * works out which scales move together.
 */
#include "interact/Axes.h"

#include "Orvane4_4.h"
#include "scales/Ticks.h"

#include <algorithm>

namespace Orvane4_4 {

AxisArrays xArrays(ChartState& s)
{
    // Matched to the members by position: swapping two of the same type would still compile.
    return {s.MinX, s.MaxX, s.LogMinX, s.LogMaxX, s.AbsMinX, s.AbsMaxX, s.XLogScale, s.XScaleState, &GenerateXScale,
            QStringLiteral("X")};
}

AxisArrays yArrays(ChartState& s)
{
    return {s.MinY, s.MaxY, s.LogMinY, s.LogMaxY, s.AbsMinY, s.AbsMaxY, s.YLogScale, s.YScaleState, &GenerateYScale,
            QStringLiteral("Y")};
}

namespace {
AxisScales following(int reference, int count)
{
    AxisScales a;
    a.reference = reference;
    // Reference 2 with count 3 gives followers 3 and 4.
    for (int i = reference + 1; i < std::min(reference + count, int(kMaxScales)); ++i)
        a.followers.push_back(i);
    return a;
}
} // namespace

AxisScales xScalesOfBar(const ChartState& s)
{
    return following(0, s.NumXScales);
}

AxisScales yScalesOfBar(const ChartState& s, int bar)
{
    // Without stacking, bar 1 of 4 scales has followers 2 and 3.
    if (!s.YStacking)
        return following(bar, s.NumYScales - bar);
    const int first = s.FirstYScaleOfStack[std::size_t(bar)];
    return following(first, s.YStack[std::size_t(bar)]->NumYScales());
}

} // namespace Orvane4_4
