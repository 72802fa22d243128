#include "ChartTaskMenu.h"

#include "Orvane4_4.h"

#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>

#include <QAction>

namespace Orvane4_4::designer {

ChartTaskMenu::ChartTaskMenu(Orvane4Ctl* control, QObject* parent)
    : QObject(parent), m_control(control), m_edit(new QAction(QStringLiteral("Edit chart properties\u2026"), this))
{
    connect(m_edit, &QAction::triggered, this, &ChartTaskMenu::editProperties);
}

QAction* ChartTaskMenu::preferredEditAction() const
{
    return m_edit;
}

QList<QAction*> ChartTaskMenu::taskActions() const
{
    return {m_edit};
}

// The pages write into the control directly (OK and Apply). Designer learns of the
// change as one edit of the PropertyBag property: the control goes back to what it
// held before the pages, and the form window's cursor sets the new text, so that
// the form is marked changed, the edit can be undone and the text is saved.
void ChartTaskMenu::editProperties()
{
    if (!m_control)
        return;
    try {
        const QString before = m_control->PropertyBag();
        QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(m_control);
        // Whatever the pages answer, what counts is whether the settings changed.
        m_control->ShowPropertyPages(form ? static_cast<QWidget*>(form) : m_control.data());
        if (!m_control)
            return;
        const QString after = m_control->PropertyBag();
        if (after == before || !form)
            return;
        m_control->setPropertyBag(before);
        form->cursor()->setWidgetProperty(m_control, QStringLiteral("PropertyBag"), after);
    } catch (...) {
        // Nothing of the pages may reach Designer as an exception.
    }
}

ChartTaskMenuFactory::ChartTaskMenuFactory(QExtensionManager* parent) : QExtensionFactory(parent) {}

QObject* ChartTaskMenuFactory::createExtension(QObject* object, const QString& iid, QObject* parent) const
{
    if (iid != QLatin1String(Q_TYPEID(QDesignerTaskMenuExtension)))
        return nullptr;
    if (auto* control = qobject_cast<Orvane4Ctl*>(object))
        return new ChartTaskMenu(control, parent);
    return nullptr;
}

} // namespace Orvane4_4::designer
