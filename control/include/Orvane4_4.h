#pragma once
// The one header a host includes to use the Orvane4 chart control.

#include "platform/Variant.h"

#include "Orvane4_4/Enums.h"
#include "Orvane4_4/SettingObject.h"
#include "Orvane4_4/LogClass.h"
#include "Orvane4_4/ProfileClass.h"
#include "Orvane4_4/ScaleClass.h"
#include "Orvane4_4/LineClass.h"
#include "Orvane4_4/FontClass.h"
#include "Orvane4_4/PlotClass.h"
