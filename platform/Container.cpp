/*
 * Answers a control's questions about its host from the widget tree.
 */
#include "platform/Container.h"

#include <QWidget>

namespace platform {

QString WidgetContainer::extenderName() const
{
    return m_control ? m_control->objectName() : QString();
}

QString WidgetContainer::parentName() const
{
    // A widget without a parent window is its own window(); that is no host form.
    const QWidget* w = m_control ? m_control->window() : nullptr;
    return (w && w != m_control) ? w->objectName() : QString();
}

void WidgetContainer::propertyChanged(const QString& name)
{
    ++m_notifications;
    m_last = name;
}

} // namespace platform
