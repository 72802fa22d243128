#pragma once
// Library-internal hooks of ProfileClass. They store what they are given: no check,
// no report, no notification.

#include "Orvane4_4/ProfileClass.h"
#include "state/SettingInternal.h"

namespace Orvane4_4 {

// Derives from the frame's hooks so Class_SetLogContext is reached the same way.
struct ProfileClass::Internal : CheckingSetting::Internal {
    // Highest accepted YScale / XScale (the control's NumYScales / NumXScales).
    static void Class_SetYScaleUB(ProfileClass& p, short bound) { p.m_yScaleUB = bound; }
    static void Class_SetXScaleUB(ProfileClass& p, short bound) { p.m_xScaleUB = bound; }
    // 0-based position of the profile in the control, used to number it in messages.
    static void Class_SetProfileIndex(ProfileClass& p, short index) { p.m_profileIndex = index; }
    // Set by every accepted NumSamples; the control resizes the profile's data when it
    // sees it and then resets it.
    static bool Class_GetNumSamplesChanged(const ProfileClass& p) { return p.m_numSamplesChanged; }
    static void Class_ResetNumSamplesChanged(ProfileClass& p) { p.m_numSamplesChanged = false; }
};

} // namespace Orvane4_4
