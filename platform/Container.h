#pragma once
// What a control needs of the window that hosts it: its name there, the name of
// the host form, design or run time, and the property-changed notification.

#include <QString>

class QWidget;

namespace platform {

class Container {
public:
    virtual ~Container() = default;
    // The control instance's name in its container; throws when it cannot be read.
    virtual QString extenderName() const = 0;
    // The name of the host form; throws when it cannot be read.
    virtual QString parentName() const = 0;
    // True at run time, false while a design environment edits the control.
    virtual bool userMode() const = 0;
    // A property of the control changed (marks the host's saved state as dirty).
    virtual void propertyChanged(const QString& name) = 0;
};

// The default container: names from objectName() of the control and of its window,
// always run time, notifications counted but otherwise ignored.
class WidgetContainer : public Container {
public:
    explicit WidgetContainer(const QWidget* control) : m_control(control) {}
    QString extenderName() const override;
    QString parentName() const override;
    bool userMode() const override { return m_userMode; }
    void propertyChanged(const QString& name) override;

    void setUserMode(bool runTime) { m_userMode = runTime; }
    // For a container made before its control, which takes the container when created.
    void setControl(const QWidget* control) { m_control = control; }
    int notificationCount() const { return m_notifications; }
    const QString& lastPropertyChanged() const { return m_last; }

private:
    const QWidget* m_control;
    bool m_userMode = true;
    int m_notifications = 0;
    QString m_last;
};

} // namespace platform
