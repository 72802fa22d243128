#pragma once
// The frame every setting class stands on: the property-changed notification, and
// for the classes that check their values, the log context and the error reporter.

#include <QObject>
#include <QString>
#include <memory>

namespace Orvane4_4 {

class LogClass;

class SettingObject : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // Raised after every accepted change, with the property's name.
    void PropertyChanged(const QString& propertyName);

protected:
    void notifyChanged(const QString& propertyName) { emit PropertyChanged(propertyName); }
};

// A setting class that checks the values it is given and reports a rejected one to
// the control's error log (and a message box while the log settings ask for one).
class CheckingSetting : public SettingObject {
    Q_OBJECT
public:
    using SettingObject::SettingObject;

    struct Internal;

protected:
    // Reports a rejected value under the procedure name ("Profile.NumSamples").
    // Never fails to its caller.
    void ReportError(const QString& procedure, const QString& message);

private:
    friend struct Internal;
    QString m_logFolder;
    std::shared_ptr<LogClass> m_logFile;
};

} // namespace Orvane4_4
