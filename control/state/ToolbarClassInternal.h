#pragma once
// Library-internal hooks of ToolbarClass. They neither check, report nor notify.

#include "Orvane4_4/ToolbarClass.h"
#include "state/SettingInternal.h"

namespace Orvane4_4 {

struct ToolbarClass::Private : CheckingSetting::Private {
    std::shared_ptr<ToolbarButtonClass> buttons;
    QMetaObject::Connection stateConn;
    QMetaObject::Connection toolTipConn;
    bool visible = true;
    float left = 0;
    float width = 0;
    float top = 0;
    float height = 0;

    void unlisten()
    {
        QObject::disconnect(stateConn);
        QObject::disconnect(toolTipConn);
    }
};

struct ToolbarClass::Internal : CheckingSetting::Internal {
    // Where layout placed the toolbar, in twips.
    static void Class_SetGeometry(ToolbarClass& t, float left, float width, float top, float height)
    {
        auto& d = t.impl<Private>();
        d.left = left;
        d.width = width;
        d.top = top;
        d.height = height;
    }
};

} // namespace Orvane4_4
