#pragma once
// Floating-point arithmetic that fails the way the control's procedures expect: a
// numbered run-time failure instead of an infinity or a NaN, so that a step that
// cannot be computed is reported and its quantity keeps its previous value.

#include "platform/RuntimeError.h"

#include <cmath>
#include <cstddef>

namespace Orvane4_4::checked {

// A result beyond the range of a double (or NaN) is an overflow.
inline double finite(double v)
{
    if (!std::isfinite(v))
        throw platform::RuntimeError(platform::err::Overflow);
    return v;
}

inline double mul(double a, double b) { return finite(a * b); }
inline double sub(double a, double b) { return finite(a - b); }
inline double add(double a, double b) { return finite(a + b); }

// x / 0 is a division by zero, 0 / 0 an overflow.
inline double div(double a, double b)
{
    if (b == 0)
        throw platform::RuntimeError(a == 0 ? platform::err::Overflow : platform::err::DivisionByZero);
    return finite(a / b);
}

// The base-10 logarithm as the natural logarithm over that of 10; a value that is
// not positive is an invalid argument.
inline double log10(double v)
{
    if (!(v > 0))
        throw platform::RuntimeError(platform::err::InvalidProcedureCall);
    return std::log(v) / std::log(10.0);
}

// 10 to the power y; a result beyond a double is an overflow.
inline double pow10(double y) { return finite(std::pow(10.0, y)); }

// Element i of an array-like container; an index outside it is a subscript failure.
template <class C>
auto& at(C& c, long long i)
{
    if (i < 0 || i >= (long long)c.size())
        throw platform::RuntimeError(platform::err::SubscriptOutOfRange);
    return c[std::size_t(i)];
}

} // namespace Orvane4_4::checked
