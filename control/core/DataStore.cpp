/*
 * Brings one profile's X and Y arrays to the length its settings ask for, working only when the
 * count is marked as changed, so a repeated call costs just a test.
 */
#include "core/DataStore.h"

#include "core/ChartState.h"
#include "core/ProfileClassInternal.h"

namespace Orvane4_4 {

void ResizeProfileSamplesIfChanged(ChartState& s, int p)
{
    // Both lookups use at(), so an index outside either container throws instead of touching
    // foreign memory.
    ProfileClass& profile = *s.Profile.at(std::size_t(p));
    if (!ProfileClass::Internal::Class_GetNumSamplesChanged(profile))
        return;
    ProfileSamples& d = s.m_ChartData.at(std::size_t(p));
    // The count must not be negative: converted to size_t, -1 would become an enormous length.
    const std::size_t n = std::size_t(profile.NumSamples());
    d.X.resize(n, 0.0);
    d.Y.resize(n, 0.0);
    // The mark is cleared last, so if a resize throws, the next call tries again.
    ProfileClass::Internal::Class_ResetNumSamplesChanged(profile);
}

} // namespace Orvane4_4
