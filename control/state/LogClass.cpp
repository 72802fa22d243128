/*
 * Keeps the settings of a log and relays the request to clear it. The setters take any value,
 * store it and then call notifyChanged, even when the value equals the one already held. No log
 * text is kept here.
 */
#include "Orvane4_4/LogClass.h"

#include "state/SettingInternal.h"

namespace Orvane4_4 {

struct LogClass::Private : SettingObject::Private {
    QString formName;
    QString instName;
    bool enable = false;
    bool displayErrorMsg = true;
};

LogClass::LogClass(QObject* parent) : SettingObject(std::make_unique<Private>(), parent) {}

void LogClass::setFormName(const QString& v)
{
    auto& d = impl<Private>();
    d.formName = v;
    notifyChanged(QStringLiteral("FormName"));
}

void LogClass::setCTRLInstName(const QString& v)
{
    auto& d = impl<Private>();
    d.instName = v;
    notifyChanged(QStringLiteral("CTRLInstName"));
}

void LogClass::setEnable(bool v)
{
    auto& d = impl<Private>();
    d.enable = v;
    notifyChanged(QStringLiteral("Enable"));
}

void LogClass::setDisplayErrorMsg(bool v)
{
    auto& d = impl<Private>();
    d.displayErrorMsg = v;
    notifyChanged(QStringLiteral("DisplayErrorMsg"));
}

// Only emits the signal: emptying the log is left to whatever is connected, and this method
// touches none of the settings.
void LogClass::Clear()
{
    emit LogClear();
}

QString LogClass::FormName() const { return impl<Private>().formName; }
QString LogClass::CTRLInstName() const { return impl<Private>().instName; }
bool LogClass::Enable() const { return impl<Private>().enable; }
bool LogClass::DisplayErrorMsg() const { return impl<Private>().displayErrorMsg; }

} // namespace Orvane4_4
