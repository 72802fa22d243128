#pragma once
// The frame every setting class stands on: the property-changed notification, and
// for the classes that check their values, the log context and the error reporter.
//
// Binary layout: a setting object is a QObject and one pointer to its private part,
// whatever its class. Every value a class holds lives in that part, defined inside
// the library, so the library may add to it without moving anything a host compiled
// in; nothing inline in these headers reads a value.

#include <QObject>
#include <QString>
#include <memory>

namespace Orvane4_4 {

class SettingObject : public QObject {
    Q_OBJECT
public:
    explicit SettingObject(QObject* parent = nullptr);
    ~SettingObject() override;

signals:
    // Raised after every accepted change, with the property's name.
    void PropertyChanged(const QString& propertyName);

protected:
    // The private part of each class derives from that of its base.
    struct Private;
    SettingObject(std::unique_ptr<Private> d, QObject* parent);

    void notifyChanged(const QString& propertyName);

    // The private part as the class P that made it.
    template <class P>
    P& impl()
    {
        return static_cast<P&>(*m_d);
    }
    template <class P>
    const P& impl() const
    {
        return static_cast<const P&>(*m_d);
    }

private:
    const std::unique_ptr<Private> m_d;
};

// A setting class that checks the values it is given and reports a rejected one to
// the control's error log (and a message box while the log settings ask for one).
class CheckingSetting : public SettingObject {
    Q_OBJECT
public:
    explicit CheckingSetting(QObject* parent = nullptr);
    ~CheckingSetting() override;

    struct Internal;

protected:
    struct Private;
    CheckingSetting(std::unique_ptr<Private> d, QObject* parent);

    // Reports a rejected value under the procedure name ("Profile.NumSamples").
    // Never fails to its caller.
    void ReportError(const QString& procedure, const QString& message);

private:
    friend struct Internal;
};

} // namespace Orvane4_4
