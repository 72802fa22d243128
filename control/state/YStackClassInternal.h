#pragma once
// Library-internal hooks of YStackClass. They neither check, report nor notify.

#include "Orvane4_4/YStackClass.h"
#include "state/SettingInternal.h"

namespace Orvane4_4 {

struct YStackClass::Internal : CheckingSetting::Internal {
    // Where layout placed the stack's plot area, in twips.
    static void Class_SetGeometry(YStackClass& s, float left, float width, float top, float height)
    {
        s.m_left = left;
        s.m_width = width;
        s.m_top = top;
        s.m_height = height;
    }
    // Stores the share without the 1 to 100 check (the control's stack count may give 0).
    static void Class_SetHeightPercentage(YStackClass& s, float value) { s.m_heightPercentage = value; }
    // The highest NumYScales accepted from now on; the current value is left as it is.
    static void Class_SetNumYScalesUB(YStackClass& s, short bound) { s.m_numYScalesUB = bound; }
    static short numYScalesUB(const YStackClass& s) { return s.m_numYScalesUB; }
};

} // namespace Orvane4_4
