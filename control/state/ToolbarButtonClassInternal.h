#pragma once
// Library-internal hooks of ToolbarButtonClass. They neither check, report nor notify.

#include "Orvane4_4/ToolbarButtonClass.h"
#include "state/SettingInternal.h"

namespace Orvane4_4 {

struct ToolbarButtonClass::Private : CheckingSetting::Private {
    bool crosshairsVisible = true;
    bool zoomVisible = true;
    bool exportDataVisible = true;
    bool saveImageVisible = true;
    bool printVisible = true;
    bool panVisible = true;
    bool crosshairsPressed = false;
    bool zoomInOutPressed = false;
    bool zoomOutAllPressed = true;
    bool panPressed = false;
    QString crosshairsToolTipText = QStringLiteral("Crosshairs");
    QString zoomInOutToolTipText = QStringLiteral("Zoom in/out");
    QString zoomOutAllToolTipText = QStringLiteral("Zoom out all");
    QString panToolTipText = QStringLiteral("Pan");
    QString saveImageToolTipText = QStringLiteral("Save Image");
    QString exportDataToolTipText = QStringLiteral("Export Data");
    QString printToolTipText = QStringLiteral("Print Chart");
    int exportDataDestination = 0;
    QString exportDataDelimiter = QStringLiteral("\t");
    bool exportDataVisibleProfilesOnly = false;

    // Store a flag or a tip, raise the button event, then notify.
    static void setVisibleFlag(ToolbarButtonClass& b, bool& field, bool v, const char* name)
    {
        field = v;
        emit b.ButtonStateChange();
        b.notifyChanged(QLatin1String(name));
    }
    static void setToolTip(ToolbarButtonClass& b, QString& field, const QString& v, const char* name)
    {
        field = v;
        emit b.ButtonToolTipTextChange();
        b.notifyChanged(QLatin1String(name));
    }
};

struct ToolbarButtonClass::Internal : CheckingSetting::Internal {
    // The pressed value of each mode button as the toolbar shows it: 1 is pressed,
    // anything else is not. No event is raised.
    static void Class_SetPressedStates(ToolbarButtonClass& b, short crosshairs, short zoomInOut, short zoomOutAll, short pan)
    {
        auto& d = b.impl<Private>();
        d.crosshairsPressed = crosshairs == 1;
        d.zoomInOutPressed = zoomInOut == 1;
        d.zoomOutAllPressed = zoomOutAll == 1;
        d.panPressed = pan == 1;
    }
};

} // namespace Orvane4_4
