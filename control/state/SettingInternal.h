#pragma once
// Library-internal hooks of the setting-class frame.

#include "Orvane4_4/LogClass.h"
#include "Orvane4_4/SettingObject.h"
#include "state/RangeInputs.h"

namespace Orvane4_4 {

struct CheckingSetting::Internal {
    // Hands a checking setting object the log folder (copied) and the control's
    // LogFile object (shared).
    static void Class_SetLogContext(CheckingSetting& s, const QString& logFolder, std::shared_ptr<LogClass> logFile)
    {
        s.m_logFolder = logFolder;
        s.m_logFile = std::move(logFile);
    }
    // Makes the object's setters of range inputs count on the chart's count (none: on
    // no chart's, as for an object the chart let go of).
    static void Class_SetRangeInputs(CheckingSetting& s, std::shared_ptr<RangeInputCount> count)
    {
        s.m_rangeInputs = std::move(count);
    }
    static const QString& logFolder(const CheckingSetting& s) { return s.m_logFolder; }
    static const std::shared_ptr<LogClass>& logFile(const CheckingSetting& s) { return s.m_logFile; }
};

} // namespace Orvane4_4
