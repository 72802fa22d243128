#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

namespace Orvane4_4 {

// A count of the changes to what the range pass makes the absolute ranges from. One
// count per chart, shared with the chart's checking setting objects: every value of
// theirs the pass reads is a RangeInput, whose one setter counts a value that differs;
// the chart counts what it holds itself (scale factors, samples: MarkSamplesChanged).
// The range pass records the count it made the shown ranges at
// (ChartState::RangesMadeAt); Refresh asks for new ranges when the count moved on.
// Nothing is compared field by field, so an input cannot be left out of the
// comparison: a value the pass reads cannot be stored but through the count.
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

// A value the range pass reads, held in a checking setting object's private part. It
// reads as its value; its only setter stores a value that differs from the one held
// (in any bit) and counts it on the count the object was given (by reference, so a
// count given later is the one counted on), so the next Refresh makes new ranges; the
// same value leaves a user's zoom alone. It cannot be assigned or copied.
template <class T>
class RangeInput {
    static_assert(std::is_arithmetic_v<T>);

public:
    RangeInput(const std::shared_ptr<RangeInputCount>& count, T value) : m_count(count), m_value(value) {}
    RangeInput(const RangeInput&) = delete;
    RangeInput& operator=(const RangeInput&) = delete;

    operator T() const { return m_value; }
    T get() const { return m_value; }

    void set(T value)
    {
        if (std::memcmp(&m_value, &value, sizeof(T)) == 0)
            return;
        m_value = value;
        if (m_count)
            m_count->bump();
    }

private:
    const std::shared_ptr<RangeInputCount>& m_count;
    T m_value;
};

} // namespace Orvane4_4
