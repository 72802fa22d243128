#pragma once

#include <cstdint>

namespace Orvane4_4 {

// A count of the changes to what the range pass makes the absolute ranges from. One
// count per chart, shared with the chart's setting objects (CheckingSetting::
// storeRangeInput): every setter of a value the pass reads stores it through that
// call, which counts a value that differs; the chart counts what it holds itself
// (scale factors, samples: MarkSamplesChanged). The shown ranges record the count
// they were made at (ChartState::RangesMadeAt); Refresh asks for new ranges when the
// count moved on. Nothing is compared field by field, so an input cannot be left out
// of the comparison: a value the pass reads is either stored through the count or not
// stored at all.
//
// What the pass reads: each scale's mode, manual Min and Max, type and format style;
// each profile's scales and sample count; the samples; the scale factors; whether
// trending is on. The scale interval and the number and date formats shape the ticks,
// which every generation makes afresh, and not the range.
class RangeInputCount {
public:
    std::uint64_t value() const { return m_value; }
    void bump() { ++m_value; }

private:
    std::uint64_t m_value = 0;
};

} // namespace Orvane4_4
