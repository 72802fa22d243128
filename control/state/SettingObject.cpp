/*
 * Gives the setting classes one private object each, change notices and error reports. The most
 * derived class creates its own Private and hands it up the constructors, so one allocation holds
 * the state of all levels.
 */
#include "Orvane4_4/SettingObject.h"

#include "state/ErrorLog.h"
#include "state/SettingInternal.h"

namespace Orvane4_4 {

SettingObject::Private::~Private() = default;

SettingObject::SettingObject(QObject* parent) : SettingObject(std::make_unique<Private>(), parent) {}

SettingObject::SettingObject(std::unique_ptr<Private> d, QObject* parent) : QObject(parent), m_d(std::move(d)) {}

SettingObject::~SettingObject() = default;

void SettingObject::notifyChanged(const QString& propertyName)
{
    emit PropertyChanged(propertyName);
}

CheckingSetting::CheckingSetting(QObject* parent) : CheckingSetting(std::make_unique<Private>(), parent) {}

CheckingSetting::CheckingSetting(std::unique_ptr<Private> d, QObject* parent) : SettingObject(std::move(d), parent) {}

CheckingSetting::~CheckingSetting() = default;

void CheckingSetting::ReportError(const QString& procedure, const QString& message)
{
    const auto& d = impl<Private>();
    // Until Class_SetLogContext has run, the folder is empty and the log pointer is null.
    ReportMessage(d.logFolder, d.logFile.get(), procedure, message);
}

} // namespace Orvane4_4
