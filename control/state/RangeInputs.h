#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Orvane4_4 {

// The settings of one scale that its range is made from: the mode, the manual range
// (held only in manual mode, the only mode that reads it), the type and the format
// style. The interval is not among them: it shapes the ticks, which every generation
// makes afresh, and not the range.
struct ScaleRangeSettings {
    std::int32_t mode = 0;
    double min = 0;
    double max = 0;
    std::int32_t type = 0;
    std::int32_t formatStyle = 0;
};

// The scales a profile is drawn on, and its sample count.
struct ProfileRangeSettings {
    short xScale = 0;
    short yScale = 0;
    int numSamples = 0;
};

// Every setting the range pass makes the absolute ranges from, but the samples and the
// scale factors, whose setters ask for a new range themselves, and the trend, whose
// window is its own.
struct RangeInputs {
    std::array<ScaleRangeSettings, 10> x{};
    std::array<ScaleRangeSettings, 10> y{};
    std::vector<ProfileRangeSettings> profiles;
};

} // namespace Orvane4_4
