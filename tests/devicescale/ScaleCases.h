#pragma once
// Screen scale factors a test runs at, each in a child process that sets
// QT_SCALE_FACTOR before its application exists.

#include <ostream>

namespace devicescale_test {

struct ScaleCase {
    const char* name;
    const char* scale; // the screen's scale factor
};

inline void PrintTo(const ScaleCase& c, std::ostream* os)
{
    *os << c.name;
}

inline constexpr ScaleCase kScaleOne{"ScaleOne", "1"};
inline constexpr ScaleCase kScaleOneAndAHalf{"ScaleOneAndAHalf", "1.5"};
inline constexpr ScaleCase kScaleTwo{"ScaleTwo", "2"};

} // namespace devicescale_test
