#pragma once
// Library-internal hooks of YStackClass. They neither check, report nor notify.

#include "Orvane4_4/YStackClass.h"
#include "state/SettingInternal.h"

namespace Orvane4_4 {

struct YStackClass::Private : CheckingSetting::Private {
    bool visible = true;
    float heightPercentage = 100.0f;
    short numYScales = 1;
    float left = 0;
    float width = 0;
    float top = 0;
    float height = 0;
    short numYScalesUB = 1;
};

struct YStackClass::Internal : CheckingSetting::Internal {
    // Where layout placed the stack's plot area, in twips.
    static void Class_SetGeometry(YStackClass& s, float left, float width, float top, float height)
    {
        auto& d = s.impl<Private>();
        d.left = left;
        d.width = width;
        d.top = top;
        d.height = height;
    }
    // Stores the share without the 1 to 100 check (the control's stack count may give 0).
    static void Class_SetHeightPercentage(YStackClass& s, float value) { s.impl<Private>().heightPercentage = value; }
    // The highest NumYScales accepted from now on; the current value is left as it is.
    static void Class_SetNumYScalesUB(YStackClass& s, short bound) { s.impl<Private>().numYScalesUB = bound; }
    static short numYScalesUB(const YStackClass& s) { return s.impl<Private>().numYScalesUB; }
};

} // namespace Orvane4_4
