#include "Orvane4_4/SettingObject.h"

#include "state/ErrorLog.h"

namespace Orvane4_4 {

void CheckingSetting::ReportError(const QString& procedure, const QString& message)
{
    ReportMessage(m_logFolder, m_logFile.get(), procedure, message);
}

} // namespace Orvane4_4
