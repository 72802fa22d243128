#pragma once
// Library-internal hooks of ToolbarClass. They neither check, report nor notify.

#include "Orvane4_4/ToolbarClass.h"
#include "state/SettingInternal.h"

namespace Orvane4_4 {

struct ToolbarClass::Internal : CheckingSetting::Internal {
    // Where layout placed the toolbar, in twips.
    static void Class_SetGeometry(ToolbarClass& t, float left, float width, float top, float height)
    {
        t.m_left = left;
        t.m_width = width;
        t.m_top = top;
        t.m_height = height;
    }
};

} // namespace Orvane4_4
