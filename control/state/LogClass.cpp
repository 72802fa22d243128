#include "Orvane4_4/LogClass.h"

namespace Orvane4_4 {

LogClass::LogClass(QObject* parent) : SettingObject(parent) {}

void LogClass::setFormName(const QString& v)
{
    m_formName = v;
    notifyChanged(QStringLiteral("FormName"));
}

void LogClass::setCTRLInstName(const QString& v)
{
    m_instName = v;
    notifyChanged(QStringLiteral("CTRLInstName"));
}

void LogClass::setEnable(bool v)
{
    m_enable = v;
    notifyChanged(QStringLiteral("Enable"));
}

void LogClass::setDisplayErrorMsg(bool v)
{
    m_displayErrorMsg = v;
    notifyChanged(QStringLiteral("DisplayErrorMsg"));
}

void LogClass::Clear()
{
    emit LogClear();
}

} // namespace Orvane4_4
