#include "Orvane4_4/SettingObject.h"

#include "state/ErrorLog.h"
#include "state/RangeInputs.h"

namespace Orvane4_4 {

void CheckingSetting::ReportError(const QString& procedure, const QString& message)
{
    ReportMessage(m_logFolder, m_logFile.get(), procedure, message);
}

void CheckingSetting::rangeInputChanged()
{
    if (m_rangeInputs)
        m_rangeInputs->bump();
}

} // namespace Orvane4_4
