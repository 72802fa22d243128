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

// The scales a profile is drawn on, its sample count, and the generation of its samples
// (ProfileSamples::Generation), which every write of them bumps: the samples are not
// read, let alone copied, to tell whether they changed.
struct ProfileRangeSettings {
    short xScale = 0;
    short yScale = 0;
    int numSamples = 0;
    std::uint64_t samples = 0;
};

// Every setting and sample the range pass makes the absolute ranges from, but the scale
// factors, whose setters ask for a new range themselves, and the trend, whose window is
// its own (an append makes the new ranges at once).
struct RangeInputs {
    std::array<ScaleRangeSettings, 10> x{};
    std::array<ScaleRangeSettings, 10> y{};
    std::vector<ProfileRangeSettings> profiles;
};

} // namespace Orvane4_4
