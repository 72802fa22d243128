/*
 * Gives index-checked access to a chart's profiles and samples, sizes the sample arrays on demand
 * and sorts host cells into numbers, error values and the rest. Resizing depends on a changed mark
 * held by the profile: while it is clear, the arrays are left alone.
 */
#include "state/DataStore.h"

#include "state/ChartState.h"
#include "state/ProfileClassInternal.h"
#include "state/SampleFacts.h"
#include "platform/LargePages.h"
#include "platform/RuntimeError.h"

#include <algorithm>

namespace Orvane4_4 {

using platform::RuntimeError;
using platform::Variant;
using platform::VarType;

ProfileClass& ProfileAt(ChartState& s, int p)
{
    // The range tests run before the slot is read; a slot in range that holds no profile fails
    // with the same error.
    if (p < 0 || std::size_t(p) >= s.Profile.size() || !s.Profile[std::size_t(p)])
        throw RuntimeError(platform::err::SubscriptOutOfRange);
    return *s.Profile[std::size_t(p)];
}

ProfileSamples& SamplesAt(ChartState& s, int p)
{
    if (p < 0 || std::size_t(p) >= s.m_ChartData.size())
        throw RuntimeError(platform::err::SubscriptOutOfRange);
    return s.m_ChartData[std::size_t(p)];
}

void ReserveSamples(ProfileSamples& d, std::size_t n)
{
    platform::reserveLargePaged(d.X, n);
    platform::reserveLargePaged(d.Y, n);
}

void ResizeProfileSamplesIfChanged(ChartState& s, int p)
{
    ProfileClass& profile = ProfileAt(s, p);
    if (!ProfileClass::Internal::Class_GetNumSamplesChanged(profile))
        return;
    ProfileSamples& d = SamplesAt(s, p);
    // A negative count becomes 0; cast directly, -1 would ask for an enormous array.
    const std::size_t n = std::size_t(std::max(profile.NumSamples(), 0));
    ReserveSamples(d, n);
    d.X.resize(n, 0.0);
    d.Y.resize(n, 0.0);
    MarkSamplesChanged(s, d);
    // Cleared last: if an allocation above throws, the mark stays set and the next call sizes the
    // arrays again.
    ProfileClass::Internal::Class_ResetNumSamplesChanged(profile);
}

CellKind ClassifyOtherCell(const Variant& v, double& value, QString& text)
{
    value = 0;
    switch (v.type()) {
    case VarType::Error: return CellKind::ErrorValue;
    case VarType::Null: text.clear(); return CellKind::NotNumeric;
    case VarType::Date:
    case VarType::Object:
    case VarType::Array:
        text = v.toString(); // an object or an array has no text: that failure goes on
        return CellKind::NotNumeric;
    default: break;
    }
    // Dates have already returned above, so a date never becomes a number, whatever isNumeric says
    // of it.
    if (v.isNumeric()) {
        value = v.toDouble();
        return CellKind::Number;
    }
    text = v.toString();
    return CellKind::NotNumeric;
}

} // namespace Orvane4_4
