#pragma once
// Library-internal hooks of ProfileClass. They store what they are given: no check,
// no report, no notification.

#include "Orvane4_4/ProfileClass.h"
#include "state/SettingInternal.h"

namespace Orvane4_4 {

// Fields start neutral; the constructor sets the creation defaults in order. The
// scales and the sample count are range inputs.
struct ProfileClass::Private : CheckingSetting::Private {
    RangeInput<short> yScale{rangeInputs, 0};
    RangeInput<short> xScale{rangeInputs, 0};
    short profileIndex = 0;
    RangeInput<int> numSamples{rangeInputs, 0};
    int sampleStep = 0;
    int markerSampleStep = 0;
    int lineOption = 0;
    int lineStyle = 0;
    int lineWidth = 0;
    int lineColor = 0;
    int markerOption = 0;
    int markerStyle = 0;
    short markerSize = 0;
    int markerBorderColor = 0;
    int markerFillColor = 0;
    bool visible = false;
    short yScaleUB = 0;
    short xScaleUB = 0;
    QString label;
    bool displayInLegend = false;
    bool stairMode = false;
    bool numSamplesChanged = false;

    // "Profile n" as the messages number the profile.
    QString profileText() const { return QStringLiteral("Profile ") + QString::number(int(profileIndex) + 1); }
};

// Derives from the frame's hooks so Class_SetLogContext is reached the same way.
struct ProfileClass::Internal : CheckingSetting::Internal {
    // Highest accepted YScale / XScale (the control's NumYScales / NumXScales).
    static void Class_SetYScaleUB(ProfileClass& p, short bound) { p.impl<Private>().yScaleUB = bound; }
    static void Class_SetXScaleUB(ProfileClass& p, short bound) { p.impl<Private>().xScaleUB = bound; }
    // 0-based position of the profile in the control, used to number it in messages.
    static void Class_SetProfileIndex(ProfileClass& p, short index) { p.impl<Private>().profileIndex = index; }
    // Set by every accepted NumSamples; the control resizes the profile's data when it
    // sees it and then resets it.
    static bool Class_GetNumSamplesChanged(const ProfileClass& p) { return p.impl<Private>().numSamplesChanged; }
    static void Class_ResetNumSamplesChanged(ProfileClass& p) { p.impl<Private>().numSamplesChanged = false; }
};

} // namespace Orvane4_4
