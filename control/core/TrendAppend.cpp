#include "core/TrendAppend.h"

#include "core/ChartState.h"

namespace Orvane4_4 {

// The strip-chart append arrives with the axis-scale work; until then an append
// leaves the samples as they are.
void m_Trend_TrendDataAdded(ChartState&, int, const platform::Variant&) {}
void m_Trend_TrendDataAddedSingleProfile(ChartState&, short, int, const platform::Variant&) {}
void m_Trend_TrendDispLength(ChartState&) {}

} // namespace Orvane4_4
