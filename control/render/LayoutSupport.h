#pragma once
// Shared helpers of the layout files: the pass's steps and checked
// whole-number arithmetic for the 16-bit layout values.

#include "state/ChartState.h"
#include "state/StepTrap.h"
#include "platform/Convert.h"

namespace Orvane4_4::layout {

// The steps of one function of the pass: a failure, an overflow too, is reported
// under "PosSizeControls" with the current step text and the pass goes on.
inline Steps passSteps(ChartState& s)
{
    return Steps(s, QStringLiteral("PosSizeControls"));
}

// Names the step of the pass now running, for the report of its failure.
inline void stepText(ChartState& s, const char* text)
{
    s.log.StepText = QString::fromLatin1(text);
}

// 16-bit results: a sum past the range is an overflow failure (error 6).
inline short i16(long long v) { return platform::CheckedInt16(v); }
inline short r16(double v) { return platform::CInt16(v); }
inline std::int32_t r32(double v) { return platform::CInt32(v); }

// A checked element of a ten-entry array: an index outside 0..9 is error 9.
template <class T>
T& at(Ten<T>& a, long long i)
{
    if (i < 0 || i >= kMaxScales)
        throw platform::RuntimeError(platform::err::SubscriptOutOfRange);
    return a[std::size_t(i)];
}

} // namespace Orvane4_4::layout
