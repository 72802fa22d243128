#pragma once
// The control's handlers of the trend object's events: shifting new samples into
// each profile's fixed-length window.

#include "platform/Variant.h"

namespace Orvane4_4 {

struct ChartState;

void m_Trend_TrendDataAdded(ChartState& s, int numSamples, const platform::Variant& data);
void m_Trend_TrendDataAddedSingleProfile(ChartState& s, short idxProfile, int numSamples, const platform::Variant& data);
void m_Trend_TrendDispLength(ChartState& s);

} // namespace Orvane4_4
