#pragma once
// The one header a host includes to use the Orvane4 chart control.

#include "platform/Variant.h"

#include "Orvane4_4/Enums.h"
#include "Orvane4_4/SettingObject.h"
#include "Orvane4_4/LogClass.h"
