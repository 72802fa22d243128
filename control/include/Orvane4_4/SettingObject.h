#pragma once
// The frame every setting class stands on: the property-changed notification, and
// for the classes that check their values, the log context and the error reporter.

#include <QObject>
#include <QString>
#include <cstring>
#include <memory>
#include <type_traits>

namespace Orvane4_4 {

class LogClass;
class RangeInputCount;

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

    // Stores a value the control's range pass reads. A value that differs from the one
    // held (in any bit) counts as a change of what the chart's ranges are made from, so
    // the next Refresh makes new ones; the same value leaves a user's zoom alone.
    template <class T>
    void storeRangeInput(T& field, const T& value)
    {
        static_assert(std::is_arithmetic_v<T>);
        if (std::memcmp(&field, &value, sizeof(T)) == 0)
            return;
        field = value;
        rangeInputChanged();
    }

private:
    void rangeInputChanged();

    friend struct Internal;
    QString m_logFolder;
    std::shared_ptr<LogClass> m_logFile;
    // The count of the chart this object belongs to; none for an object of no chart.
    std::shared_ptr<RangeInputCount> m_rangeInputs;
};

} // namespace Orvane4_4
