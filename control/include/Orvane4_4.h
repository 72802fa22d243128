#pragma once
// The one header a host includes to use the Orvane4 chart control: the control, its
// setting classes, late-bound access, and the platform pieces a host deals with
// (values and arrays, run-time errors, its container, the message-box service).

#include "platform/Container.h"
#include "platform/MessageBox.h"
#include "platform/RuntimeError.h"
#include "platform/Variant.h"

#include "Orvane4_4/Enums.h"
#include "Orvane4_4/SettingObject.h"
#include "Orvane4_4/LogClass.h"
#include "Orvane4_4/ProfileClass.h"
#include "Orvane4_4/ScaleClass.h"
#include "Orvane4_4/LineClass.h"
#include "Orvane4_4/FontClass.h"
#include "Orvane4_4/PlotClass.h"
#include "Orvane4_4/CrossHairsClass.h"
#include "Orvane4_4/LegendClass.h"
#include "Orvane4_4/ScrollbarClass.h"
#include "Orvane4_4/YStackClass.h"
#include "Orvane4_4/PrintClass.h"
#include "Orvane4_4/TrendClass.h"
#include "Orvane4_4/ToolbarButtonClass.h"
#include "Orvane4_4/ToolbarClass.h"
#include "Orvane4_4/Orvane4Ctl.h"
#include "Orvane4_4/Dispatch.h"
