#pragma once
// Library-internal hooks of ToolbarButtonClass. They neither check, report nor notify.

#include "Orvane4_4/ToolbarButtonClass.h"
#include "state/SettingInternal.h"

namespace Orvane4_4 {

struct ToolbarButtonClass::Internal : CheckingSetting::Internal {
    // The pressed value of each mode button as the toolbar shows it: 1 is pressed,
    // anything else is not. No event is raised.
    static void Class_SetPressedStates(ToolbarButtonClass& b, short crosshairs, short zoomInOut, short zoomOutAll, short pan)
    {
        b.m_crosshairsPressed = crosshairs == 1;
        b.m_zoomInOutPressed = zoomInOut == 1;
        b.m_zoomOutAllPressed = zoomOutAll == 1;
        b.m_panPressed = pan == 1;
    }
};

} // namespace Orvane4_4
