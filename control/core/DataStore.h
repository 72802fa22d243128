#pragma once
// The sample store: the lazy resize of a profile's arrays and the NULL test.

#include <cstring>

namespace Orvane4_4 {

struct ChartState;

// A sample equal to the NULL value (1.79E+308, all 64 bits) is missing.
inline bool IsNullValue(double v)
{
    constexpr double nullValue = 1.79E+308;
    return std::memcmp(&v, &nullValue, sizeof v) == 0;
}

// When profile p's sample count was changed since its arrays were last sized,
// resizes X and Y to NumSamples (keeping what fits, new places 0) and clears the mark.
void ResizeProfileSamplesIfChanged(ChartState& s, int p);

} // namespace Orvane4_4
