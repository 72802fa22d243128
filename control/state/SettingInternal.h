#pragma once
// Library-internal part of the setting-class frame: the private parts every setting
// class's own private part derives from, and the hooks of the checking classes.

#include "Orvane4_4/LogClass.h"
#include "Orvane4_4/SettingObject.h"
#include "state/RangeInputs.h"

namespace Orvane4_4 {

struct SettingObject::Private {
    Private() = default;
    Private(const Private&) = delete;
    Private& operator=(const Private&) = delete;
    virtual ~Private();
};

struct CheckingSetting::Private : SettingObject::Private {
    // The log context: a copy of the control's log folder and its LogFile object (shared).
    QString logFolder;
    std::shared_ptr<LogClass> logFile;
    // The count of the chart this object belongs to, on which its range inputs count;
    // none for an object of no chart.
    std::shared_ptr<RangeInputCount> rangeInputs;
};

struct CheckingSetting::Internal {
    // Hands a checking setting object the log folder (copied) and the control's
    // LogFile object (shared).
    static void Class_SetLogContext(CheckingSetting& s, const QString& logFolder, std::shared_ptr<LogClass> logFile)
    {
        auto& d = s.impl<Private>();
        d.logFolder = logFolder;
        d.logFile = std::move(logFile);
    }
    // Makes the object's range inputs count on the chart's count (none: on no chart's,
    // as for an object the chart let go of).
    static void Class_SetRangeInputs(CheckingSetting& s, std::shared_ptr<RangeInputCount> count)
    {
        s.impl<Private>().rangeInputs = std::move(count);
    }
    static const QString& logFolder(const CheckingSetting& s) { return s.impl<Private>().logFolder; }
    static const std::shared_ptr<LogClass>& logFile(const CheckingSetting& s) { return s.impl<Private>().logFile; }
};

} // namespace Orvane4_4
