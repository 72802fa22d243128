#pragma once
// Whole-number conversions as the control's arithmetic needs them: rounding
// halves to even, and an out-of-range value is an overflow failure, never a wrap.

#include <cstdint>

namespace platform {

// Nearest whole number, halves to even; error 6 outside the 16/32-bit range or for NaN.
std::int16_t CInt16(double v);
std::int32_t CInt32(double v);

// Truncation toward zero; error 6 outside the range.
std::int16_t TruncInt16(double v);
std::int32_t TruncInt32(double v);

// Checked 16-bit arithmetic for layout values: error 6 when the result leaves the range.
std::int16_t CheckedInt16(long long v);

} // namespace platform
