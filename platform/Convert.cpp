/*
 * Narrows numbers to 16 or 32 bits, rounding or truncating doubles first and checking the range of
 * the whole result afterwards.
 */
#include "platform/Convert.h"

#include "platform/RuntimeError.h"

#include <cmath>
#include <limits>

namespace platform {
namespace {

template <class T>
T checkedRange(double r)
{
    // Because the check follows the rounding, 32767.4 fits 16 bits and 32767.5, which rounds to
    // 32768, overflows. NaN needs its own test, as it compares false with both bounds.
    if (std::isnan(r) || r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        throw RuntimeError(err::Overflow);
    return static_cast<T>(r);
}

double roundHalfEven(double v)
{
    double r = std::nearbyint(v); // the default rounding mode is to nearest, ties to even
    return r;
}

} // namespace

std::int16_t CInt16(double v) { return checkedRange<std::int16_t>(roundHalfEven(v)); }
std::int32_t CInt32(double v) { return checkedRange<std::int32_t>(roundHalfEven(v)); }
std::int16_t TruncInt16(double v) { return checkedRange<std::int16_t>(std::trunc(v)); }
std::int32_t TruncInt32(double v) { return checkedRange<std::int32_t>(std::trunc(v)); }

std::int16_t CheckedInt16(long long v)
{
    if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
        throw RuntimeError(err::Overflow);
    return static_cast<std::int16_t>(v);
}

} // namespace platform
